#pragma once

namespace platform {

// The object through which our desktop helpers (the KWin script, the GNOME Shell extension)
// hand the focused window to us: its path and interface on the session bus.
inline constexpr const char* kForegroundObjectPath = "/org/tolvane/PV37/Foreground";
inline constexpr const char* kForegroundInterface = "org.tolvane.PV37.Foreground";

}  // namespace platform
