#pragma once

#include <optional>
#include <string>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"
#include "platform/foreground/LocalSocket.h"
#include "platform/foreground/SwayIpc.h"

namespace platform {

// sway's IPC socket: the focused window from the layout tree once, then from the window
// events it sends on every focus change. Events wait in the socket until the next tick reads
// them, so a focus change wakes nobody.
class SwayForegroundSource final : public ForegroundSource {
 public:
  explicit SwayForegroundSource(std::string socketPath, std::string procRoot = "/proc");

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return "sway"; }

  // True when sway answers at `socketPath`; `error` says why not.
  static bool Usable(const std::string& socketPath, std::string* error);

 private:
  bool Subscribe();
  void Handle(const sway::Message& message);
  void ReadPending();

  std::string m_socketPath;
  std::string m_procRoot;
  bool m_following = false;
  LocalSocket m_socket;
  std::string m_input;
  std::optional<sway::Window> m_focused;
  DesktopEntries m_entries;
};

}  // namespace platform
