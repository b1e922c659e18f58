#pragma once

#include <string_view>

// File names of the system's programs, which lie side by side in one folder; each program that
// starts or names another takes the name from here.
namespace protocol {

inline constexpr std::string_view kServiceProgramFile = "pv37-hid";
inline constexpr std::string_view kTrayProgramFile = "pv37-notchlet";
inline constexpr std::string_view kCompanionProgramFile = "pv37ctl";
inline constexpr std::string_view kHostProgramFile = "pv37-settings";

}  // namespace protocol
