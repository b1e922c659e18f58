#pragma once

#include <cstdint>

// The codes of the device events the driver posts to the service window (message 1622, the
// code in the low byte of lParam, the value in wParam): the lighting keys' and the slot keys'
// changes; any other code is the matrix position of a key.
namespace devicelink {

inline constexpr std::uint8_t kEventEffect = 0xDF;          // value: the effect index
inline constexpr std::uint8_t kEventColourMode = 0xDB;      // value: the colour mode
inline constexpr std::uint8_t kEventBrightness = 0xDC;      // value: the brightness level
inline constexpr std::uint8_t kEventSlot = 0xDA;            // value: the slot
inline constexpr std::uint8_t kEventSlotSecondForm = 0xFE;  // value: slot + 1, with state 4

// The keyboard counts its first slot as 6 in kEventSlot.
inline constexpr int kEventSlotZero = 6;
inline constexpr int kSecondFormSlotState = 4;

}  // namespace devicelink
