/*
 * Holds the per-slot lighting defaults (six rows of effect, colour mode and colour) and the nine
 * preset colours of the lighting page.
 */
#include "model/LightDefaults.h"

namespace model {

namespace {

constexpr int kDefaultRows = 6;

struct SlotDefaults {
  std::uint8_t effect;
  std::uint8_t colorMode;
  std::uint32_t color;
};

constexpr SlotDefaults kSlotDefaults[kDefaultRows] = {
    {0, 1, 0xFF8080}, {0, 1, 0x0000FF}, {0, 0, 0x00FF00},
    {0, 1, 0xFF0000}, {0, 1, 0xFFFF00}, {0, 1, 0x00FFFF},
};

constexpr std::uint32_t kPresetColors[kPresetColorCount] = {
    0x0000FF, 0x0098F3, 0x00F0FF, 0x66AE00, 0xB96E00, 0x892A17, 0x871961, 0x6B00E5, 0xFFFFFF,
};

const SlotDefaults& RowOf(int slotIndex) {
  // An index outside 0..5, negative ones included, reads row 0 instead of reading past the table.
  return kSlotDefaults[slotIndex >= 0 && slotIndex < kDefaultRows ? slotIndex : 0];
}

}  // namespace

std::uint8_t DefaultEffect(int slotIndex) { return RowOf(slotIndex).effect; }

std::uint8_t DefaultColorMode(int slotIndex) { return RowOf(slotIndex).colorMode; }

std::uint32_t DefaultColor(int slotIndex) { return RowOf(slotIndex).color; }

std::uint32_t PresetColor(int k) {
  // k counts from 1: k = 1 reads the first entry and k = 9 the last.
  return k >= 1 && k <= kPresetColorCount ? kPresetColors[k - 1] : 0;
}

}  // namespace model
