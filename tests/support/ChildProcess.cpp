/*
 * Starts a test's helper program with posix_spawn in a new process group, connected by two pipes,
 * and drives it. WriteLine feeds its input, while ReadLine and Wait drain its output into m_buffer
 * through ReadSome. Wait detects the exit through a pidfd and reaps the child. The pid and both
 * descriptors are set to -1 once reaped or closed, which tells later calls and the destructor what
 * is left to do.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/Clock.h"

extern char** environ;

namespace testsupport {

namespace {

constexpr int kEndPatienceMs = 5000;

// Each "NAME=value" change first drops every inherited entry beginning with "NAME=", then is
// appended. "HOME=/x" removes "HOME=..." but keeps "HOMEDIR=...".
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) merged.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(merged, [&](const std::string& entry) { return entry.starts_with(name); });
    merged.push_back(change);
  }
  return merged;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           std::optional<int> keepDescriptor) {
  // A child that ends before reading its input must not end the test with it.
  signal(SIGPIPE, SIG_IGN);
  // With no arguments nothing is made: m_pid stays -1, and WriteLine, ReadLine and Wait return at
  // once.
  if (arguments.empty()) return;
  int input[2], output[2];
  // Close-on-exec keeps the other pipe ends out of the child, since dup2 clears the flag only on
  // the copies. Without it the child would hold its own write end, and the test would never see
  // end of file.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // With keepDescriptor, the output pipe lands on that descriptor number instead, and standard
  // output then goes to /dev/null.
  posix_spawn_file_actions_adddup2(&actions, output[1], keepDescriptor.value_or(STDOUT_FILENO));
  if (keepDescriptor)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group id of 0 makes the child the leader of a group whose id is its pid. This is why
  // kill(-m_pid) also reaches the programs it starts.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // argv needs writable char*, so the arguments are copied. The copies and the merged variables
  // must outlive posix_spawn.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = MergedEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  if (posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
    m_pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Closing the child's ends in the parent lets end of file arrive once the child, and anything
  // that inherited the pipe, has closed it.
  close(input[0]);
  close(output[1]);
  m_input = input[1];
  m_output = output[0];
}

ChildProcess::~ChildProcess() {
  if (m_pid > 0) {
    kill(-m_pid, SIGTERM);
    kill(m_pid, SIGTERM);
    // SIGKILL goes to the group only if no exit is seen within kEndPatienceMs.
    if (Wait(kEndPatienceMs) == -1) Kill();
  }
  CloseInput();
  if (m_output >= 0) close(m_output);
}

bool ChildProcess::WriteLine(const std::string& line) {
  const std::string bytes = line + "\n";
  // A short write counts as failure. Since SIGPIPE is ignored, writing to a child that closed its
  // input fails with an error instead of ending the test program.
  return m_input >= 0 &&
         write(m_input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void ChildProcess::CloseInput() {
  if (m_input >= 0) close(m_input);
  m_input = -1;
}

bool ChildProcess::ReadSome() {
  char chunk[4096];
  // A result of 0 (end of file) or an error closes the output and marks it -1. Data already in
  // m_buffer stays.
  const ssize_t n = read(m_output, chunk, sizeof chunk);
  if (n > 0) {
    m_buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  close(m_output);
  m_output = -1;
  return false;
}

// Buffered lines come back without waiting, even after the output has closed. A final piece
// without '\n' is never returned here and stays in Output().
std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  const std::uint64_t deadline = platform::MonotonicMs() + static_cast<std::uint64_t>(timeoutMs);
  for (;;) {
    const std::size_t end = m_buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = m_buffer.substr(0, end);
      m_buffer.erase(0, end + 1);
      return line;
    }
    const std::uint64_t now = platform::MonotonicMs();
    if (m_output < 0 || now >= deadline) return std::nullopt;
    pollfd entry{m_output, POLLIN, 0};
    // The poll waits only for the remaining time. A ready but empty read closes the output, and
    // the next pass returns nullopt.
    if (poll(&entry, 1, static_cast<int>(deadline - now)) > 0) ReadSome();
  }
}

int ChildProcess::Wait(int timeoutMs) {
  if (m_pid <= 0) return -1;
  // The pidfd turns readable at exit, so one poll waits on the exit and the output together.
  const int exited = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
  if (exited < 0) return -1;
  const std::uint64_t deadline = platform::MonotonicMs() + static_cast<std::uint64_t>(timeoutMs);
  bool ended = false;
  while (!ended) {
    const std::uint64_t now = platform::MonotonicMs();
    if (now >= deadline) break;
    pollfd entries[2] = {{exited, POLLIN, 0}, {m_output, POLLIN, 0}};
    if (poll(entries, m_output >= 0 ? 2 : 1, static_cast<int>(deadline - now)) <= 0) continue;
    ended = (entries[0].revents & POLLIN) != 0;
    // POLLHUP also triggers a read, so a closed pipe is seen as end of file and dropped from the
    // poll set.
    if (m_output >= 0 && (entries[1].revents & (POLLIN | POLLHUP))) ReadSome();
  }
  close(exited);
  if (!ended) return -1;
  // What it wrote before it ended is in the pipe already.
  if (m_output >= 0) {
    // Non-blocking reads stop at an empty pipe instead of waiting on a grandchild that keeps the
    // write end open. ReadSome then closes the output, so anything written later is not read.
    fcntl(m_output, F_SETFL, O_NONBLOCK);
    while (m_output >= 0 && ReadSome()) {
    }
  }
  int status = 0;
  if (waitpid(m_pid, &status, 0) != m_pid) return -1;
  m_pid = -1;
  // A child ended by SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProcess::Terminate(int timeoutMs) {
  // Only the child is signalled here, not its group.
  if (m_pid > 0) kill(m_pid, SIGTERM);
  return Wait(timeoutMs);
}

void ChildProcess::Kill() {
  if (m_pid <= 0) return;
  kill(-m_pid, SIGKILL);
  kill(m_pid, SIGKILL);
  // Reaping here avoids a zombie, and the status is discarded.
  waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

std::string StagedProgram(const std::string& name) {
  return std::string(PV37_STAGE_DIR) + "/" + name;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // When PATH is unset, these two folders are searched. The first executable match wins.
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

RunResult RunToEnd(const std::vector<std::string>& arguments, int timeoutMs) {
  ChildProcess program(arguments);
  RunResult result;
  result.status = program.Wait(timeoutMs);
  // A timeout still leaves status -1. The output is taken before `program` is destroyed, which
  // then ends the group.
  result.output = program.Output();
  return result;
}

}  // namespace testsupport
