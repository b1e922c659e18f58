#pragma once

#include <cstdint>

namespace platform {

// Handles are unique across processes: the owning process id in the high 32 bits and a
// per-process serial in the low 32 bits. 0 means "no window".
using WindowHandle = std::uint64_t;
using WParam = std::uint64_t;
using LParam = std::int64_t;

// Posting to this handle reaches every top-level window of every live process.
inline constexpr WindowHandle kBroadcast = 0xFFFF;

struct Message {
  WindowHandle window;
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
  std::uint32_t time;
};

}  // namespace platform
