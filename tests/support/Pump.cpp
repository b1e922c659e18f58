/*
 * Drives the calling thread's message loop for tests. PumpUntil builds a Watchdog, a hidden window
 * with one timer, then dispatches until `done` holds. When the timer fires, it ends both a modal
 * loop and the plain loop, so either NextMessage returns false or Fired() stops the pump.
 * PumpUntilIdle only drains what is already queued, and a count cap stands in for a timer.
 */
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
constexpr std::uint64_t kWatchdogTimer = 1;
constexpr int kMostDispatchedWhenIdle = 100000;
}  // namespace

Watchdog::Watchdog(std::uint32_t ms) {
  if (!Create(u"", platform::Rect{}) || !platform::StartTimer(Handle(), kWatchdogTimer, ms))
    ADD_FAILURE() << "the watchdog could not be started";
}

Watchdog::~Watchdog() { Destroy(); }

void Watchdog::OnTimer(std::uint64_t id) {
  // Only the first matching tick acts, so the loops are ended once even if another tick is already
  // queued.
  if (id != kWatchdogTimer || m_fired) return;
  m_fired = true;
  platform::StopTimer(Handle(), kWatchdogTimer);
  platform::EndModalLoop(kExitCode);
  platform::QuitMessageLoop(kExitCode);
}

bool PumpUntil(const std::function<bool()>& done, std::uint32_t watchdogMs) {
  Watchdog watchdog(watchdogMs);
  while (!done()) {
    if (watchdog.Fired()) return false;
    platform::Message message{};
    if (!platform::NextMessage(message)) return false;
    platform::Dispatch(message);
  }
  return true;
}

void PumpUntilIdle() {
  platform::Message message;
  // Up to 100000 messages are dispatched. At dispatched = 100000, ASSERT_LT fails the test and
  // returns, so a message that keeps reposting itself cannot hang the run.
  for (int dispatched = 0; platform::PeekNextMessage(message, true); ++dispatched) {
    ASSERT_LT(dispatched, kMostDispatchedWhenIdle) << "watchdog: the queue never drained";
    platform::Dispatch(message);
  }
}

}  // namespace testsupport
