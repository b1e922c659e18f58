#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sway {

// Message types of sway's IPC; events carry the high bit.
inline constexpr std::uint32_t kRunCommand = 0;
inline constexpr std::uint32_t kSubscribe = 2;
inline constexpr std::uint32_t kGetTree = 4;
inline constexpr std::uint32_t kWindowEvent = 0x80000003;

// Larger than any real layout tree; a longer message means the stream is not sway's.
inline constexpr std::uint32_t kPayloadLimit = 16 * 1024 * 1024;

std::string EncodeMessage(std::uint32_t type, std::string_view payload);

struct Message {
  std::uint32_t type = 0;
  std::string payload;
};

enum class Framing { kMessage, kIncomplete, kBroken };

// Takes the first whole message off the front of `buffer`.
Framing TakeMessage(std::string& buffer, Message& message);

// A window as sway describes it.
struct Window {
  std::int64_t id = 0;
  int pid = 0;
  std::string appId;  // the Wayland app id, or the X11 class for an Xwayland window
};

struct WindowEvent {
  std::string change;  // "focus", "close", "title", ...
  Window container;
};

// A window event's payload; nothing when it is not one.
std::optional<WindowEvent> ParseWindowEvent(std::string_view payload);

// The focused window of a GET_TREE reply; nothing when the focus is on an empty workspace or
// the reply cannot be read.
std::optional<Window> FocusedWindowInTree(std::string_view payload);

}  // namespace platform::sway
