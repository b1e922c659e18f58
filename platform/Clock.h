#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start (monotonic), wrapping at 2^32 as a tick count does.
std::uint32_t TickCount();

// Monotonic milliseconds without wrapping, for deadlines.
std::uint64_t MonotonicMs();

// A clock that moves only when told, for tests of timers (hover, caret, repeat) that
// would otherwise wait. While one is installed every queue reads its time and waits
// without a timeout; Advance wakes the queues so that timers now due are fetched.
class ManualClock {
 public:
  explicit ManualClock(std::uint64_t startMs = 1000);
  ~ManualClock();  // the system clock is back
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void Advance(std::uint64_t ms);
  std::uint64_t Now() const { return m_now.load(); }

 private:
  std::atomic<std::uint64_t> m_now;
};

// True while a ManualClock is installed.
bool ClockIsManual();

}  // namespace platform
