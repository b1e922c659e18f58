#include "tests/service/ServiceTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/Clock.h"
#include "platform/MessageIds.h"
#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"

extern char** environ;

namespace service_test {
TempHome::TempHome() {
  char pattern[] = "/tmp/pv37-service-XXXXXX";
  if (!mkdtemp(pattern)) ADD_FAILURE() << "no temporary folder";
  m_root = pattern;
  const std::pair<const char*, std::string> variables[] = {
      {"XDG_RUNTIME_DIR", m_root + "/run"},
      {"XDG_CONFIG_HOME", m_root + "/config"},
      {"PV37_HID_BACKEND", "virtual"},
  };
  for (const auto& [name, value] : variables) {
    const char* previous = std::getenv(name);
    m_saved.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  mkdir((m_root + "/run").c_str(), 0700);
  std::filesystem::create_directories(DataFolder() + "Profiles");
  platform::RegistryKey::Create(protocol::kRegistryKeyName);
}

TempHome::~TempHome() {
  for (const auto& [name, value] : m_saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

void PrintTo(const Received& received, std::ostream* out) {
  *out << "{" << received.message << ", " << received.wParam << ", " << received.lParam << "}";
}

RecordingWindow::RecordingWindow(std::u16string_view title, platform::WindowHandle parent) {
  Create(title, platform::Rect{0, 0, 1, 1}, parent);
}

RecordingWindow::~RecordingWindow() {
  m_leaving = true;
  Destroy();
}

platform::LParam RecordingWindow::WindowProc(std::uint32_t message, platform::WParam wParam,
                                             platform::LParam lParam) {
  if (message >= platform::WM_USER || message == platform::WM_CLOSE ||
      (message == platform::WM_DESTROY && !m_leaving)) {
    received.push_back({message, wParam, lParam});
  }
  return Window::WindowProc(message, wParam, lParam);
}

StagedProgram::StagedProgram(const std::vector<std::string>& command) {
  int output[2];
  if (command.empty() || pipe2(output, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string path =
      command[0].front() == '/' ? command[0] : std::string(PV37_STAGE_DIR) + "/" + command[0];
  std::vector<std::string> copies = command;
  std::vector<char*> argv{path.data()};
  for (std::size_t i = 1; i < copies.size(); ++i) argv.push_back(copies[i].data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  m_pid = pid;
  m_output = output[0];
}

StagedProgram::~StagedProgram() {
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_output >= 0) close(m_output);
}

std::optional<std::string> StagedProgram::ReadLine(int timeoutMs) {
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
    if (poll(&entry, 1, static_cast<int>(deadline - now)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(m_output, chunk, sizeof chunk);
    if (n <= 0) {
      close(m_output);
      m_output = -1;
      continue;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

int StagedProgram::Wait(int timeoutMs) {
  if (m_pid <= 0) return -1;
  // Its exit, not the end of its output: programs it started may hold the pipe.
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
    if (m_output >= 0 && (entries[1].revents & (POLLIN | POLLHUP))) {
      char chunk[4096];
      const ssize_t n = read(m_output, chunk, sizeof chunk);
      if (n > 0) {
        m_buffer.append(chunk, static_cast<std::size_t>(n));
      } else {
        close(m_output);
        m_output = -1;
      }
    }
  }
  close(exited);
  if (!ended) return -1;
  // What it wrote before it ended is in the pipe already.
  if (m_output >= 0) {
    fcntl(m_output, F_SETFL, O_NONBLOCK);
    char chunk[4096];
    ssize_t n = 0;
    while ((n = read(m_output, chunk, sizeof chunk)) > 0)
      m_buffer.append(chunk, static_cast<std::size_t>(n));
  }
  int status = 0;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int StagedProgram::Terminate(int timeoutMs) {
  if (m_pid > 0) kill(m_pid, SIGTERM);
  return Wait(timeoutMs);
}

RunResult RunStaged(const std::vector<std::string>& command, int timeoutMs) {
  StagedProgram program(command);
  RunResult result;
  result.status = program.Wait(timeoutMs);
  result.output = program.Output();
  return result;
}

}  // namespace service_test
