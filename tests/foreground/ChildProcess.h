#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace foreground_test {

// A program a test starts (a server, a compositor, a client), ended with the object.
class ChildProcess {
 public:
  // `environment` entries ("NAME=value") are added to the test's own. With `keepDescriptor`
  // the child inherits the write end of a pipe as that descriptor number and the test reads
  // its lines (Xvfb's -displayfd); otherwise the child's standard output is the pipe.
  explicit ChildProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {},
                        std::optional<int> keepDescriptor = std::nullopt);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return m_pid; }
  // Writes a line to its standard input.
  bool WriteLine(const std::string& line);
  // The next line it wrote, without the line break; nothing after `timeoutMs` or at its end.
  std::optional<std::string> ReadLine(int timeoutMs = 20000);
  // Exit status once it ended on its own; -1 after the timeout.
  int Wait(int timeoutMs = 20000);

 private:
  pid_t m_pid = -1;
  int m_input = -1;
  int m_output = -1;
  std::string m_buffer;
};

// The full path of a program on PATH; empty when it is not installed.
std::string FindProgram(const std::string& name);

// An Xvfb server of its own display number.
class VirtualXServer {
 public:
  VirtualXServer();
  // ":N", or empty when Xvfb could not start.
  const std::string& Display() const { return m_display; }

 private:
  ChildProcess m_process;
  std::string m_display;
};

}  // namespace foreground_test
