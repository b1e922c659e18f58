#pragma once

#include <optional>

namespace platform {

// The keyboard repeat delay as a level 0..3, the shortest to the longest (250, 500, 750 and
// 1000 ms), for the whole desktop session. Set on an X11 display where the session has one
// (the repeat interval stays as it is); elsewhere there is no interface for it, and the
// request is only written to the debug output. True when the display took it.
bool SetKeyboardRepeatDelay(int level);

// The delay the X11 display uses now, in milliseconds; nullopt without a display.
std::optional<int> KeyboardRepeatDelayMs();

int RepeatDelayLevelMs(int level);

}  // namespace platform
