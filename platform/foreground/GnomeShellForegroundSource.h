#pragma once

#include <string>

#include "platform/foreground/DesktopBusForegroundSource.h"

namespace platform {

// GNOME Shell, through our extension, which publishes the focused window on the session bus
// (GetFocus, and the FocusChanged signal on every change). GNOME lets no ordinary program ask
// the Shell itself.
class GnomeShellForegroundSource final : public DesktopBusForegroundSource {
 public:
  explicit GnomeShellForegroundSource(std::string procRoot = "/proc");

  std::string_view Name() const override { return "gnome-shell"; }

  // True when GNOME Shell runs with our extension enabled; when the Shell runs without it,
  // `error` gives the command that enables the right one.
  static bool Usable(std::string* error);

  // The identifier of the extension for this GNOME Shell version ("43.9"): the module format
  // from GNOME 45 on, the older format before.
  static std::string ExtensionFor(const std::string& shellVersion);

 private:
  bool Subscribe(sd_bus_slot** slot) override;
  bool AskHelper() override;
  static int OnFocusChanged(sd_bus_message* message, void* self, sd_bus_error* error);
};

}  // namespace platform
