/*
 * Starts a private Xvfb without a TCP listener. The server writes its display number to descriptor
 * 3, which ChildProcess pipes back to the test, so a first line "7" makes the name ":7". If no
 * non-empty line arrives, m_name is left unchanged.
 */
#include "tests/support/PrivateXServer.h"

namespace testsupport {

namespace {

constexpr int kDisplayDescriptor = 3;
constexpr int kFirstSignalStatus = 128;

std::vector<std::string> XvfbCommand(const std::vector<std::string>& options) {
  std::vector<std::string> command{FindProgram("Xvfb"), "-displayfd",
                                   std::to_string(kDisplayDescriptor), "-nolisten", "tcp"};
  command.insert(command.end(), options.begin(), options.end());
  return command;
}

}  // namespace

PrivateXServer::PrivateXServer(const std::vector<std::string>& options)
    : m_process(XvfbCommand(options), {}, kDisplayDescriptor) {
  if (const auto number = m_process.ReadLine(); number && !number->empty()) m_name = ":" + *number;
}

int RunProgram(std::initializer_list<const char*> arguments) {
  std::vector<std::string> command(arguments.begin(), arguments.end());
  if (command.empty()) return -1;
  command[0] = FindProgram(command[0]);
  const int status = RunToEnd(command).status;
  // The program is looked up on PATH. A timeout (-1) and an end by a signal (128 or more) are both
  // reported as -1.
  return status >= kFirstSignalStatus ? -1 : status;
}

}  // namespace testsupport
