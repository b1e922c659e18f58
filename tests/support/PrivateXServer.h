#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// An X server (Xvfb) of one test's own: it picks a free display number and tells it through
// -displayfd, so parallel test runs never collide. Ended with the object.
class PrivateXServer {
 public:
  // `options` go to Xvfb besides the display choice and "-nolisten tcp".
  explicit PrivateXServer(const std::vector<std::string>& options = {"-screen", "0",
                                                                     "1024x768x24"});

  // ":N", or empty when Xvfb is not installed or did not start.
  const std::string& Name() const { return m_name; }

 private:
  ChildProcess m_process;
  std::string m_name;
};

// Runs a program found on PATH (xdotool, say) to its end; its exit code, -1 when it could
// not run or was killed.
int RunProgram(std::initializer_list<const char*> arguments);

}  // namespace testsupport
