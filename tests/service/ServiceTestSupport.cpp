/*
 * Sets up each test's own home and the helpers that run programs from the staging folder.
 */
#include "tests/service/ServiceTestSupport.h"

#include <filesystem>

#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"

namespace service_test {

TempHome::TempHome() {
  // The environment is set before the folders are made, so programs started later by the test use
  // the same paths.
  m_environment.Set("XDG_RUNTIME_DIR", RuntimeFolder());
  m_environment.Set("XDG_CONFIG_HOME", Root() + "/config");
  m_environment.Set("PV37_HID_BACKEND", "virtual");
  std::filesystem::create_directory(RuntimeFolder());
  // Replaces the folder's permissions with owner read, write and execute only.
  std::filesystem::permissions(RuntimeFolder(), std::filesystem::perms::owner_all);
  std::filesystem::create_directories(DataFolder() + "Profiles");
  // Created as an installation would create it, so each test finds the key present.
  platform::RegistryKey::Create(protocol::kRegistryKeyName);
}

StandInWindow::StandInWindow(std::u16string_view title, platform::WindowHandle parent) {
  Create(title, platform::Rect{0, 0, 1, 1}, parent);
}

namespace {

std::vector<std::string> StagedCommand(std::vector<std::string> command) {
  // A bare name is looked up in the staging folder; a path starting with '/' is run as given.
  if (!command.empty() && command[0].front() != '/')
    command[0] = testsupport::StagedProgram(command[0]);
  return command;
}

}  // namespace

StagedProgram::StagedProgram(const std::vector<std::string>& command)
    : ChildProcess(StagedCommand(command)) {}

testsupport::RunResult RunStaged(const std::vector<std::string>& command, int timeoutMs) {
  return testsupport::RunToEnd(StagedCommand(command), timeoutMs);
}

}  // namespace service_test
