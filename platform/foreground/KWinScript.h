#pragma once

#include <string>

namespace platform {

// The script that KWin runs for us: on every window activation, and once at its start, it
// calls back the connection `busName` with the window's process, class and desktop file name.
// Plasma 6 names the signal windowActivated, Plasma 5 clientActivated.
std::string KWinScript(const std::string& busName);

}  // namespace platform
