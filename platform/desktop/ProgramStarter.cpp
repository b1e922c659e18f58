#include "platform/desktop/ProgramStarter.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DebugOutput.h"

extern char** environ;

namespace platform {
namespace {

constexpr char kOpener[] = "xdg-open";

// Runs in the forked children only: nothing here may allocate or take a lock, since another
// thread of the caller may have held one at the fork.
[[noreturn]] void ExecDetached(const char* file, char* const argv[], bool searchPath) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
  setsid();
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0 && devNull != STDIN_FILENO) {
    dup2(devNull, STDIN_FILENO);
  }
  syscall(SYS_close_range, 3u, ~0u, 0u);
  if (searchPath) {
    execvp(file, argv);
  } else {
    execve(file, argv, environ);
  }
  _exit(127);
}

// Forks twice so the program is adopted by init (or the session's subreaper) at once; the
// intermediate child is reaped here, so the caller never collects a zombie.
bool SpawnDetached(const char* file, char* const argv[], bool searchPath) {
  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    const pid_t program = fork();
    if (program == 0) ExecDetached(file, argv, searchPath);
    _exit(program < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

StartOutcome StartProgram(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    DebugTrace("start: nothing to start at \"%s\"\n", path.c_str());
    return StartOutcome::kNotFound;
  }
  std::string file = path;
  StartOutcome outcome = StartOutcome::kStarted;
  bool started = false;
  if (access(path.c_str(), X_OK) == 0) {
    char* const argv[] = {file.data(), nullptr};
    started = SpawnDetached(file.c_str(), argv, false);
  } else {
    std::string opener = kOpener;
    char* const argv[] = {opener.data(), file.data(), nullptr};
    started = SpawnDetached(kOpener, argv, true);
    outcome = StartOutcome::kHandedToOpener;
  }
  if (!started) outcome = StartOutcome::kFailed;
  DebugTrace("start: \"%s\": %s\n", path.c_str(), DescribeStartOutcome(outcome));
  return outcome;
}

const char* DescribeStartOutcome(StartOutcome outcome) {
  switch (outcome) {
    case StartOutcome::kStarted:
      return "started";
    case StartOutcome::kHandedToOpener:
      return "handed to xdg-open";
    case StartOutcome::kNotFound:
      return "no such file";
    case StartOutcome::kFailed:
      return "the process could not be created";
  }
  return "";
}

}  // namespace platform
