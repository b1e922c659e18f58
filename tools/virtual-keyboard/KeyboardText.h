#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/hid/VirtualKeyboard.h"

// What the virtual keyboard program prints of its keyboard.
namespace virtual_keyboard {

// What the keyboard keeps of what it was sent: presence, sleep, lighting, key map, macros.
std::string DescribeState(const tarnwick::VirtualKeyboardState& state);

// One line per report: its time in milliseconds since `startNs`, the interface and the bytes.
std::string DescribeLog(std::span<const tarnwick::LoggedReport> reports, std::uint64_t startNs);

}  // namespace virtual_keyboard
