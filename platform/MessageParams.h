#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Message.h"

// How the standard messages pack their arguments into wParam and lParam: points as two
// signed 16-bit halves (x low), sizes as two unsigned halves, key data with the repeat
// count in the low word and the key flags (scan code, KF_EXTENDED, ...) in the high word.

namespace platform {

inline constexpr std::uint32_t LowWord(std::uint64_t value) {
  return static_cast<std::uint32_t>(value & 0xFFFF);
}
inline constexpr std::uint32_t HighWord(std::uint64_t value) {
  return static_cast<std::uint32_t>((value >> 16) & 0xFFFF);
}

// WM_IME_COMPOSITION lParam: what the input method composes, not yet text of the window,
// and where its cursor is (UTF-16 units into `text`). Valid only during the call.
struct CompositionText {
  std::u16string_view text;
  std::size_t cursor = 0;
};

inline constexpr LParam PackPoint(Point p) {
  return static_cast<LParam>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.y)) << 16) |
                             static_cast<std::uint16_t>(p.x));
}
inline constexpr Point UnpackPoint(std::uint64_t packed) {
  return Point{static_cast<std::int16_t>(LowWord(packed)),
               static_cast<std::int16_t>(HighWord(packed))};
}

inline constexpr std::uint64_t PackWords(std::uint32_t low, std::uint32_t high) {
  return ((high & 0xFFFFu) << 16) | (low & 0xFFFFu);
}

// WM_KEYDOWN/WM_KEYUP/WM_CHAR lParam from the key flags (the high word) and a repeat count.
inline constexpr LParam PackKeyData(std::uint32_t keyFlags, std::uint32_t repeat = 1) {
  return static_cast<LParam>(PackWords(repeat, keyFlags));
}

// WM_MOUSEWHEEL wParam: key state low, signed wheel delta high.
inline constexpr WParam PackWheel(int delta, std::uint32_t keyState) {
  return PackWords(keyState, static_cast<std::uint16_t>(static_cast<std::int16_t>(delta)));
}

}  // namespace platform
