#pragma once

#include <cstdint>

namespace model {

// Per-slot defaults of a profile's lighting. The tables have six rows; a slot
// index without a row (the configuration keeps it within 0..3) reads row 0.
std::uint8_t DefaultEffect(int slotIndex);
std::uint8_t DefaultColorMode(int slotIndex);
std::uint32_t DefaultColor(int slotIndex);  // 0x00BBGGRR

constexpr int kPresetColorCount = 9;

// The lighting page's preset colour buttons, k = 1..9; 0 for any other k.
std::uint32_t PresetColor(int k);

}  // namespace model
