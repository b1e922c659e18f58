#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace testsupport {

// An X server (Xvfb, 1024 x 768) of one test's own: it picks a free display number and tells
// it through -displayfd, so parallel test runs never collide. Ended with the object.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", or empty when Xvfb did not start within 10 s.
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_pid = -1;
  std::string m_name;
};

// Runs a program found on PATH (xdotool, say) to its end; its exit code, -1 when it could
// not run or was killed.
int RunProgram(std::initializer_list<const char*> arguments);

}  // namespace testsupport
