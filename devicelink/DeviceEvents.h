#pragma once

#include <cstdint>

#include "platform/hid/KeyboardWireLayout.h"

// The codes of the device events the driver posts to the service window (message 1622, the
// code in the low byte of lParam, the value in wParam): the lighting keys' and the slot keys'
// changes; any other code is the matrix position of a key.
namespace devicelink {

// The lighting keys; the value is the effect index, the colour mode or the brightness level.
inline constexpr std::uint8_t kEventEffect = 0xDF;
inline constexpr std::uint8_t kEventColourMode = 0xDB;
inline constexpr std::uint8_t kEventBrightness = 0xDC;

// The keyboard changed its slot itself (passed on from report 8); the value is the slot, with
// 6 for the first.
inline constexpr std::uint8_t kEventSlot = tarnwick::kSlotChangedKey;
inline constexpr int kEventSlotZero = 6;
// The same in its second form: the value is the slot + 1, when the state is 4.
inline constexpr std::uint8_t kEventSlotSecondForm = 0xFE;
inline constexpr int kSecondFormSlotState = 4;

}  // namespace devicelink
