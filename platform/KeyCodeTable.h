#pragma once

#include <cstdint>
#include <span>

namespace platform {

class KeyboardLayout;

// One row of the conversion table between keyboard usages, virtual keys and
// scan codes. prefix is 0xE0 for extended keys. The model's key tables and the
// display's input routing both convert through it.
struct KeyCodeRow {
  std::uint8_t usage;
  std::uint8_t virtualKey;
  std::uint8_t scanCode;
  std::uint8_t prefix;
};
static_assert(sizeof(KeyCodeRow) == 4);

constexpr int kKeyCodeRowCount = 158;

// Row order matters: lookups take the first matching row, the extended form of
// a shared scan code the second, and the last rows only serve virtual key to usage.
std::span<const KeyCodeRow, kKeyCodeRowCount> KeyCodeTable();

// Both conversions go through the current keyboard layout, so that a stored
// usage names the key by what it types on this user's keyboard. 0 means no key.
std::uint16_t UsageToVirtualKey(std::uint8_t usage);
std::uint8_t VirtualKeyToUsage(std::uint16_t virtualKey);

std::uint16_t UsageToVirtualKey(std::uint8_t usage, const KeyboardLayout* layout);
std::uint8_t VirtualKeyToUsage(std::uint16_t virtualKey, const KeyboardLayout* layout);

}  // namespace platform
