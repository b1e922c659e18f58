#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::hyprland {

// The active window as Hyprland's "j/activewindow" request describes it.
struct ActiveWindow {
  int pid = 0;
  std::string windowClass;  // Wayland app id, or the X11 class of an Xwayland window
};

// The reply to "j/activewindow": nothing when no window is active ("{}") or the reply cannot
// be read.
std::optional<ActiveWindow> ParseActiveWindow(std::string_view reply);

// True when an event line ("activewindowv2>>5612f3a0") tells that the active window may have
// changed.
bool ChangesActiveWindow(std::string_view eventLine);

}  // namespace platform::hyprland
