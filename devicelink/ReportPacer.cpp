/*
 * Implements DeadlinePacer by sleeping until an absolute point on the monotonic clock, taken right
 * after the write.
 */
#include "devicelink/ReportPacer.h"

#include <errno.h>
#include <time.h>

namespace devicelink {

void DeadlinePacer::PauseAfterWrite(std::uint32_t ms) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += ms / 1000;
  deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // The carry keeps tv_nsec below one second: for example, 0.95 s plus 1500 ms gives tv_sec + 2
  // and 0.45 s.
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  // clock_nanosleep returns the error number, and retrying after EINTR keeps the same deadline, so
  // a signal never lengthens the pause.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace devicelink
