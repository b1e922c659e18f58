#pragma once

#include <string>

#include "platform/foreground/DesktopBusForegroundSource.h"

namespace platform {

// KDE Plasma's KWin, through a script it runs for us (loaded over its scripting interface on
// the session bus) that calls back on every window activation. The script is removed when
// following stops, and loaded again when KWin restarts.
class KWinForegroundSource final : public DesktopBusForegroundSource {
 public:
  // `clientName` keeps this program's script apart from another program's.
  KWinForegroundSource(std::string clientName, std::string procRoot = "/proc");
  ~KWinForegroundSource() override;

  std::string_view Name() const override { return "kwin"; }

  // True when KWin runs on the session bus with its scripting interface; when KWin runs
  // without it, `error` says so.
  static bool Usable(std::string* error);

 private:
  bool Subscribe(sd_bus_slot** slot) override;
  bool AskHelper() override;
  void Unsubscribe() override;
  void UnloadScript();
  void AwaitFirstReport();
  static const sd_bus_vtable kVtable[];
  static int OnActivated(sd_bus_message* message, void* self, sd_bus_error* error);

  std::string m_pluginName;
  std::string m_scriptPath;
  bool m_reported = false;
};

}  // namespace platform
