/*
 * Forks a child that runs a test body under an alarm, so a hang ends the child and not the test
 * program.
 */
#include "tests/support/GuardedChild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

int RunGuarded(const std::function<int()>& body, unsigned watchdogSeconds) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(watchdogSeconds);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
