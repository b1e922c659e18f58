#pragma once

#include <cstdint>
#include <functional>

#include "platform/Window.h"

namespace testsupport {

// A hidden window whose timer ends whatever loop runs (modal or not) when a test has waited
// too long, so a lost message fails the test instead of hanging it.
class Watchdog : public platform::Window {
 public:
  static constexpr int kExitCode = -99;
  explicit Watchdog(std::uint32_t ms = 10000);
  ~Watchdog() override;
  void OnTimer(std::uint64_t id) override;
  bool Fired() const { return m_fired; }

 private:
  bool m_fired = false;
};

// Runs the calling thread's loop until `done` holds; false when the watchdog fired first or
// the loop was asked to quit.
bool PumpUntil(const std::function<bool()>& done, std::uint32_t watchdogMs = 10000);

// Dispatches what is queued on this thread until nothing is left; fails the test when the
// queue never drains.
void PumpUntilIdle();

}  // namespace testsupport
