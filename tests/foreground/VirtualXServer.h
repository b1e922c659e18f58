#pragma once

#include <string>

#include "tests/support/ChildProcess.h"

namespace foreground_test {

// An Xvfb server of its own display number.
class VirtualXServer {
 public:
  VirtualXServer();
  // ":N", or empty when Xvfb could not start.
  const std::string& Display() const { return m_display; }

 private:
  testsupport::ChildProcess m_process;
  std::string m_display;
};

}  // namespace foreground_test
