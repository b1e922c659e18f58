#pragma once

#include <cstdint>
#include <string_view>

// Message and timer numbers that cross program boundaries: the service, the pages, the host,
// the tray program, the companion command and programs outside this system rely on the values.
namespace protocol {

// Accepted by the service window.
inline constexpr std::uint32_t kMsgApply = 1616;          // 0x650, wP 0 all, 1 keys, 2 lighting
inline constexpr std::uint32_t kMsgSettingsSaved = 1617;  // 0x651, settings dialog saved
inline constexpr std::uint32_t kMsgDeviceEvent = 1622;    // 0x656, driver -> service window
inline constexpr std::uint32_t kMsgSelectProfile = 1624;  // 0x658, page <-> service, mode slot
inline constexpr std::uint32_t kMsgPerformance = 1625;    // 0x659, wP 0 polling rate, else key mode
inline constexpr std::uint32_t kMsgLaunchProgram = 1632;  // 0x660, service -> itself
inline constexpr std::uint32_t kMsgFirmwareVersion = 1641;  // 0x669, request and answer
inline constexpr std::uint32_t kMsgUpdaterStarting = 1648;  // 0x670, page, no effect
inline constexpr std::uint32_t kMsgDevicePlug = 21505;      // 0x5401, presence changed
inline constexpr std::uint32_t kMsgReopenHid = 2304;        // 0x900, anyone -> service window
// 21862 and 21863 report keyboard states the service receives but does not act on.
inline constexpr std::uint32_t kMsgKeyboardStatus = 21862;  // 0x5566, input report -> service
inline constexpr std::uint32_t kMsgKeyboardSwitch = 21863;  // 0x5567, input report -> service

// Emitted by the service to the page.
inline constexpr std::uint32_t kMsgEffectChanged = 1626;      // 0x65A, wP slot, lP effect 0..10
inline constexpr std::uint32_t kMsgColourModeChanged = 1628;  // 0x65C, wP slot, lP mode 0..1
inline constexpr std::uint32_t kMsgBrightnessChanged = 1629;  // 0x65D, wP slot, lP 0..4
inline constexpr std::uint32_t kMsgPageLedState = 1120;       // 0x460, input report -> page

// Private between the HID library and the driver's window.
inline constexpr std::uint32_t kMsgHidNotify = 1282;  // 0x502

// The broadcast every device program registers by name.
inline constexpr std::u16string_view kSyncMessageName = u"ORVI_DEV_SYNC";

// Timers of the service and of the driver's own window.
inline constexpr std::uint64_t kAutoSwitchTimerId = 4097;
inline constexpr std::uint32_t kAutoSwitchTimerMs = 2000;
inline constexpr std::uint64_t kLaunchDebounceTimerId = 1673;
inline constexpr std::uint32_t kLaunchDebounceTimerMs = 500;
inline constexpr std::uint64_t kDriverTimerId = 65537;  // 0x10001
inline constexpr std::uint32_t kDriverTimerMs = 1000;

}  // namespace protocol
