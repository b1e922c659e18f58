/*
 * Starts the programs a test needs with fork and execve, gives each a pipe for its input and a
 * pipe for its output (or for one chosen descriptor), and ends them with the object. The
 * constructor fills the pid and the two parent-side descriptors; WriteLine, ReadLine and Wait then
 * work on them, and ReadLine keeps any bytes past the last line break in a buffer for the next
 * call. The destructor signals the child's process group and the child, waits up to five seconds,
 * then kills and reaps it. VirtualXServer builds on this by reading the display number that Xvfb
 * writes to descriptor 3.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace foreground_test {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           std::optional<int> keepDescriptor) {
  // A child that ends before reading its input must not end the test with it.
  signal(SIGPIPE, SIG_IGN);
  int pipeFds[2];
  int inputFds[2];
  // Both pipes are close-on-exec, so only the ends that the child copies with dup2 survive execve.
  // If either call fails, the constructor returns with m_pid at -1, and Wait then returns -1.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  if (pipe2(inputFds, O_CLOEXEC) != 0) return;
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const auto& entry : environment) {
    // The prefix keeps the '=', so "DISPLAY=:5" removes only entries that start with "DISPLAY="
    // and leaves a variable such as "DISPLAY2" alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& s) { return s.starts_with(name); });
    envStrings.push_back(entry);
  }
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // envp points into envStrings' buffers, so envStrings must not change between here and execve.
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  m_pid = fork();
  if (m_pid == 0) {
    // With keepDescriptor 3, the pipe's write end becomes descriptor 3, as Xvfb's -displayfd
    // expects, and standard output goes to /dev/null so that it cannot fill a pipe nobody reads.
    const int target = keepDescriptor.value_or(STDOUT_FILENO);
    dup2(pipeFds[1], target);  // dup2 clears close-on-exec on the copy
    if (keepDescriptor) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
    }
    dup2(inputFds[0], STDIN_FILENO);
    // The child leads a process group of its own, so the destructor's kill(-m_pid) reaches the
    // programs it starts as well, and never the test itself.
    setpgid(0, 0);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails; 127 is the status shells give a command that cannot be run,
    // and _exit skips the copied process's atexit work.
    _exit(127);
  }
  // The parent closes the child's ends, so ReadLine sees end of file once the child and its
  // descendants close theirs.
  close(pipeFds[1]);
  close(inputFds[0]);
  m_output = pipeFds[0];
  m_input = inputFds[1];
}

bool ChildProcess::WriteLine(const std::string& line) {
  const std::string bytes = line + "\n";
  return m_input >= 0 &&
         write(m_input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

ChildProcess::~ChildProcess() {
  if (m_pid > 0) {
    // SIGTERM goes to the group and then to the child itself, which has left the group if it
    // called setsid.
    kill(-m_pid, SIGTERM);
    kill(m_pid, SIGTERM);
    if (Wait(5000) == -1) {
      kill(-m_pid, SIGKILL);
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  if (m_output >= 0) close(m_output);
  if (m_input >= 0) close(m_input);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t end = m_buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = m_buffer.substr(0, end);
      m_buffer.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Each pass measures what is left of one deadline, so the polls and reads together never wait
    // longer than timeoutMs.
    if (m_output < 0 || left.count() <= 0) return std::nullopt;
    pollfd p{m_output, POLLIN, 0};
    // A timeout or an interrupted poll loops back, and the deadline check above ends the wait.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[512];
    const ssize_t n = read(m_output, chunk, sizeof chunk);
    // End of file or a read error ends reading; bytes of a line without a break stay in m_buffer
    // and are not returned.
    if (n <= 0) return std::nullopt;
    m_buffer.append(chunk, static_cast<size_t>(n));
  }
}

int ChildProcess::Wait(int timeoutMs) {
  if (m_pid <= 0) return -1;
  // A pidfd becomes readable when the process ends, which lets poll wait for the exit with a
  // timeout.
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
  if (pidFd < 0) return -1;
  pollfd p{pidFd, POLLIN, 0};
  const bool ended = poll(&p, 1, timeoutMs) == 1;
  close(pidFd);
  int status = 0;
  // waitpid runs only after the pidfd is readable, so it does not block; m_pid becomes -1 so the
  // destructor sends no signal to a reaped pid.
  if (!ended || waitpid(m_pid, &status, 0) != m_pid) return -1;
  m_pid = -1;
  // A child ended by a signal gives 128 plus its number, as shells report: SIGTERM (15) gives 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // Folders are tried in PATH order and the first executable match wins.
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// If Xvfb is missing, execve gets an empty path and fails, the child exits with 127, ReadLine sees
// end of file, and m_display stays empty.
VirtualXServer::VirtualXServer()
    : m_process({FindProgram("Xvfb"), "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten",
                 "tcp"},
                {}, 3) {
  if (auto number = m_process.ReadLine()) m_display = ":" + *number;
}

}  // namespace foreground_test
