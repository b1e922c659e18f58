#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "platform/hid/KeyboardWireLayout.h"

namespace tarnwick {

inline constexpr std::uint16_t kVirtualFirmwareVersion = 0x0105;

// How many output reports the log keeps, about a dozen uploads of a whole profile; the oldest
// go first, so a keyboard driven all day holds a bounded log.
inline constexpr std::size_t kLogCapacity = 65536;

// One output report as the keyboard received it.
struct LoggedReport {
  std::uint64_t sequence = 0;  // counts every report received, from 0; a clear does not reset it
  std::uint64_t timeNs = 0;    // CLOCK_MONOTONIC at arrival
  std::uint32_t deviceId = 0;
  std::uint16_t usagePage = 0;  // of the interface it was written to; 0 for an unknown ID
  std::size_t length = 0;
  std::array<std::uint8_t, 8> bytes{};  // the first eight bytes, zero-padded
};

struct VirtualLighting {
  std::uint8_t effectCode = 0;
  std::uint8_t brightness = 0;
  std::uint8_t speed = 0;
  std::uint8_t colorOption = 0;
};

// What the keyboard keeps of what it was sent.
struct VirtualKeyboardState {
  bool plugged = false;
  std::optional<std::uint8_t> sleepEnabled;  // byte 2 of the last 0A 90 command
  unsigned refreshCount = 0;
  std::optional<std::array<std::uint8_t, kKeyMapBytes>> keyMap;
  std::map<std::uint8_t, std::array<std::uint8_t, kMacroBlockBytes>> macros;  // by position
  std::optional<VirtualLighting> lighting;
};

// An emulated PV37: its four vendor interfaces, a firmware object that decodes and keeps
// the commands it is sent, a log of the last kLogCapacity output reports, and the input
// reports the real keyboard sends. Thread-safe; events reach the attached listener on the caller's
// thread.
class VirtualKeyboard {
 public:
  VirtualKeyboard();

  static std::span<const HidInterfaceInfo> Interfaces();

  // The listener hears plug, unplug and input reports; null detaches it.
  void Attach(HidBackendListener* listener);

  void Plug();
  void Unplug();
  bool IsPlugged() const;

  // One output report written to an interface.
  WriteResult Receive(std::uint32_t deviceId, std::span<const std::uint8_t> report);

  // Input reports, shaped as the keyboard sends them; false while unplugged.
  bool PressKey(std::uint8_t position, bool pressed);
  bool SwitchProfile(std::uint8_t slot);
  bool ChangeEffect(std::uint8_t effect);
  bool ChangeColorMode(std::uint8_t colorMode);
  bool ChangeBrightness(std::uint8_t brightness);
  bool SendInputReport(std::span<const std::uint8_t> report);

  VirtualKeyboardState State() const;
  // The reports the log keeps, oldest first.
  std::vector<LoggedReport> Log() const;
  // Up to `maxCount` kept reports from sequence number `from` on (from the oldest kept one
  // when `from` was already let go), oldest first; for reading the log in parts.
  std::vector<LoggedReport> LogFrom(std::uint64_t from, std::size_t maxCount) const;
  // The sequence number the next report will get.
  std::uint64_t LogEnd() const;
  void ClearLog();

 private:
  enum class Upload { kNone, kKeyMap, kMacro };

  void Decode(std::uint16_t usagePage, std::span<const std::uint8_t, 8> report);
  void DecodeCommand(std::span<const std::uint8_t, 8> report);
  void DecodeChunk(Upload kind, std::span<const std::uint8_t, 8> report);
  bool SendOn(std::uint32_t deviceId, std::span<const std::uint8_t> report);

  mutable std::mutex m_mutex;
  // Held while the listener runs, so Attach(nullptr) waits for a call in progress; recursive
  // because a listener may plug or press from inside a notification.
  std::recursive_mutex m_listenerMutex;
  HidBackendListener* m_listener = nullptr;
  VirtualKeyboardState m_state;
  std::deque<LoggedReport> m_log;  // at most kLogCapacity
  std::uint64_t m_nextSequence = 0;
  Upload m_upload = Upload::kNone;
  std::uint8_t m_uploadPosition = 0;
  std::size_t m_nextChunk = 1;
  std::vector<std::uint8_t> m_uploadBytes;
};

}  // namespace tarnwick
