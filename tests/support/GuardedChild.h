#pragma once

#include <functional>

namespace testsupport {

// Runs `body` in a forked child that a watchdog alarm ends when it hangs; the child's exit
// code, or 128 + the signal that ended it (SIGALRM: it hung).
int RunGuarded(const std::function<int()>& body, unsigned watchdogSeconds = 20);

}  // namespace testsupport
