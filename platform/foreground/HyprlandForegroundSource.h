#pragma once

#include <optional>
#include <string>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"
#include "platform/foreground/HyprlandIpc.h"
#include "platform/foreground/LocalSocket.h"

namespace platform {

// Hyprland's two sockets: the event socket tells that the active window changed, the request
// socket then names it with its process. Events wait in the socket until the next tick reads
// them, and the request is made only when one came.
class HyprlandForegroundSource final : public ForegroundSource {
 public:
  // `instanceFolder` holds the instance's ".socket.sock" and ".socket2.sock".
  explicit HyprlandForegroundSource(std::string instanceFolder, std::string procRoot = "/proc");

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return "hyprland"; }

  // The running instance's folder from HYPRLAND_INSTANCE_SIGNATURE (under the runtime folder
  // since Hyprland 0.40, under /tmp before); empty when there is none.
  static std::string InstanceFolder();
  // True when the instance answers a request; `error` says why not.
  static bool Usable(const std::string& instanceFolder, std::string* error);

 private:
  bool ListenForEvents();
  std::optional<hyprland::ActiveWindow> AskActiveWindow() const;

  std::string m_folder;
  std::string m_procRoot;
  bool m_following = false;
  bool m_stale = true;
  LocalSocket m_events;
  std::string m_input;
  std::optional<hyprland::ActiveWindow> m_active;
  DesktopEntries m_entries;
};

}  // namespace platform
