#pragma once

#include <functional>
#include <string_view>

#include "platform/Window.h"

namespace controls {

// A modal message box over `owner` with the text and an OK button (the platform's message
// box, captioned with the owner's title). Returns when the user closes it with OK, Enter,
// Escape or the mouse.
void ShowMessageBox(platform::WindowHandle owner, std::u16string_view text);

// Replaces what ShowMessageBox does (tests record the text instead of waiting for a user);
// returns the handler it replaced. An empty handler restores the message box.
using MessageBoxHandler = std::function<void(platform::WindowHandle, std::u16string_view)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace controls
