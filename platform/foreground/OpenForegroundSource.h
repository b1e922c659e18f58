#pragma once

#include <memory>
#include <string>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

struct ForegroundOptions {
  // Names this program's registrations with the desktop (the KWin script), so that the
  // service and the companion asking at the same time never remove each other's.
  std::string clientName = "service";
  std::string procRoot = "/proc";
};

// The first mechanism that works on this desktop, tried in the order Hyprland, sway, KWin,
// the GNOME Shell extension, wlroots' toplevel list, X11; on Wayland the compositor's X server
// is asked alongside a mechanism that cannot see X11 windows. Never null: on a desktop that
// cannot tell, a source that answers nothing and says why. The choice goes to the debug
// output. Returned not following.
std::unique_ptr<ForegroundSource> OpenForegroundSource(const ForegroundOptions& options = {});

}  // namespace platform
