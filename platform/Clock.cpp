/*
 * Supplies monotonic time from the system clock, or from an installed ManualClock held in one
 * atomic pointer. Installing, advancing or removing a manual clock wakes every message queue so
 * waits recheck their timers.
 */
#include "platform/Clock.h"

#include <time.h>

#include "platform/MessageQueue.h"

namespace platform {

namespace {

std::atomic<ManualClock*> g_manualClock{nullptr};

}  // namespace

std::uint64_t MonotonicMs() {
  if (const ManualClock* manual = g_manualClock.load(std::memory_order_acquire)) {
    return manual->Now();
  }
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::uint32_t TickCount() { return static_cast<std::uint32_t>(MonotonicMs()); }

ManualClock::ManualClock(std::uint64_t startMs) : m_now(startMs) {
  g_manualClock.store(this, std::memory_order_release);
}

ManualClock::~ManualClock() {
  ManualClock* self = this;
  // Clears the pointer only if it still points here, so destroying an older clock leaves a newer
  // one installed.
  g_manualClock.compare_exchange_strong(self, nullptr);
  MessageQueue::WakeAll();
}

void ManualClock::Advance(std::uint64_t ms) {
  m_now.fetch_add(ms);
  MessageQueue::WakeAll();
}

bool ClockIsManual() { return g_manualClock.load(std::memory_order_acquire) != nullptr; }

}  // namespace platform
