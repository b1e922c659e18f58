#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Message.h"
#include "platform/controls/Dialog.h"

namespace platform {

// Message box types: the buttons in the low bits, an icon above them, and which button is
// the default, with the values the system's callers pass.
inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_OKCANCEL = 0x0001;
inline constexpr std::uint32_t MB_YESNO = 0x0004;
inline constexpr std::uint32_t MB_TYPEMASK = 0x000F;
inline constexpr std::uint32_t MB_ICONERROR = 0x0010;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x0020;
inline constexpr std::uint32_t MB_ICONWARNING = 0x0030;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x0040;
inline constexpr std::uint32_t MB_ICONMASK = 0x00F0;
inline constexpr std::uint32_t MB_DEFBUTTON1 = 0x0000;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x0100;
inline constexpr std::uint32_t MB_DEFMASK = 0x0F00;

// Shows a modal message box over `owner` (0: none) and returns the button chosen: IDOK,
// IDCANCEL, IDYES or IDNO. Enter chooses the focused button (at first the default one),
// Escape chooses Cancel, No, or OK when OK is the only button; closing the box counts as
// Escape. The box is centred on the owner's top-level window, which is disabled while the
// box is open.
int MessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption = {},
               std::uint32_t type = MB_OK);

// What a scripted answer is asked.
struct MessageBoxRequest {
  WindowHandle owner;
  std::u16string text;
  std::u16string caption;
  std::uint32_t type;
};
// While set, MessageBox shows nothing and returns what this answers (tests script the user
// this way). Returns the answer it replaced; an empty one shows the box again.
using MessageBoxAnswer = std::function<int(const MessageBoxRequest&)>;
MessageBoxAnswer SetMessageBoxAnswer(MessageBoxAnswer answer);

// The answer Escape gives for a box of this type.
int MessageBoxEscapeAnswer(std::uint32_t type);

}  // namespace platform
