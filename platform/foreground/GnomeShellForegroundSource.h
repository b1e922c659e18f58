#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"
#include "platform/foreground/SessionBus.h"

namespace platform {

// GNOME Shell, through our extension, which publishes the focused window on the session bus
// (GetFocus, and the FocusChanged signal on every change). GNOME lets no ordinary program ask
// the Shell itself. Signals wait on the connection until the next tick reads them.
class GnomeShellForegroundSource final : public ForegroundSource {
 public:
  explicit GnomeShellForegroundSource(std::string procRoot = "/proc");
  ~GnomeShellForegroundSource() override;

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return "gnome-shell"; }

  // True when GNOME Shell runs with our extension enabled; when the Shell runs without it,
  // `error` gives the command that enables the right one.
  static bool Usable(std::string* error);

  // The identifier of the extension for this GNOME Shell version ("43.9"): the module format
  // from GNOME 45 on, the older format before.
  static std::string ExtensionFor(const std::string& shellVersion);

 private:
  struct Window {
    int pid = 0;
    std::string appId;
  };

  bool Start();
  void Stop();
  bool AskFocus();
  void Take(sd_bus_message* message);
  static int OnFocusChanged(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnShellOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

  std::string m_procRoot;
  bool m_following = false;
  std::unique_ptr<SessionBus> m_bus;
  sd_bus_slot* m_signalSlot = nullptr;
  sd_bus_slot* m_ownerSlot = nullptr;
  std::string m_shellOwner;
  std::optional<Window> m_focused;
  DesktopEntries m_entries;
};

}  // namespace platform
