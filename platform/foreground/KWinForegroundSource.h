#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"
#include "platform/foreground/SessionBus.h"

namespace platform {

// KDE Plasma's KWin, through a script it runs for us (loaded over its scripting interface on
// the session bus) that calls back on every window activation. Calls wait on the connection
// until the next tick reads them. The script is removed when following stops, and loaded
// again when KWin restarts.
class KWinForegroundSource final : public ForegroundSource {
 public:
  // `clientName` keeps this program's script apart from another program's.
  KWinForegroundSource(std::string clientName, std::string procRoot = "/proc");
  ~KWinForegroundSource() override;

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return "kwin"; }

  // True when KWin runs on the session bus with its scripting interface; when KWin runs
  // without it, `error` says so.
  static bool Usable(std::string* error);

 private:
  struct Window {
    int pid = 0;
    std::string appId;
  };

  bool Start();
  void Stop();
  bool LoadScript();
  void UnloadScript();
  void AwaitFirstReport();
  static const sd_bus_vtable kVtable[];
  static int OnActivated(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnKWinOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

  std::string m_pluginName;
  std::string m_scriptPath;
  std::string m_procRoot;
  bool m_following = false;
  std::unique_ptr<SessionBus> m_bus;
  sd_bus_slot* m_objectSlot = nullptr;
  sd_bus_slot* m_ownerSlot = nullptr;
  std::string m_kwinOwner;
  std::optional<Window> m_active;
  bool m_reported = false;
  DesktopEntries m_entries;
};

}  // namespace platform
