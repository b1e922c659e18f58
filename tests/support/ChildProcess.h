#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A program a test starts (a staged program, the platform's peer, a server or compositor),
// in a process group of its own. Its standard input is a pipe the test writes to; its
// standard output a pipe the test reads, or, with `keepDescriptor`, that descriptor number of
// the child is the pipe (Xvfb's -displayfd) and its output goes nowhere. When the object goes,
// the group is asked to end (SIGTERM), and killed if it has not within 5 s.
class ChildProcess {
 public:
  // arguments[0] is the program's path; `environment` entries ("NAME=value") replace or add
  // to the test's own.
  explicit ChildProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {},
                        std::optional<int> keepDescriptor = std::nullopt);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // Writes a line to its standard input.
  bool WriteLine(const std::string& line);
  // Closes its standard input, which ends a program that reads it to the end.
  void CloseInput();
  // The next line it wrote, without the line break; nothing after `timeoutMs` or at its end.
  std::optional<std::string> ReadLine(int timeoutMs = 20000);
  // Its exit status once it ended (128 + the signal that ended it), reading its output
  // meanwhile so it never stalls on a full pipe; -1 after the timeout. Its exit, not the end
  // of its output, is awaited: programs it started may hold the pipe.
  int Wait(int timeoutMs = 20000);
  // Asks it to end (SIGTERM) and waits.
  int Terminate(int timeoutMs = 20000);
  // Kills it at once (SIGKILL), as a crash would end it.
  void Kill();
  // Everything it printed that ReadLine did not take.
  const std::string& Output() const { return m_buffer; }

 private:
  bool ReadSome();

  pid_t m_pid = -1;
  int m_input = -1;
  int m_output = -1;
  std::string m_buffer;
};

// A program of the staging folder, as it is installed.
std::string StagedProgram(const std::string& name);

// The full path of a program on PATH; empty when it is not installed.
std::string FindProgram(const std::string& name);

// Runs a program to its end; its exit status (-1 after the timeout) and output.
struct RunResult {
  int status = -1;
  std::string output;
};
RunResult RunToEnd(const std::vector<std::string>& arguments, int timeoutMs = 20000);

}  // namespace testsupport
