/*
 * Gives each test a temporary folder as XDG_RUNTIME_DIR, undoing both in reverse order, and builds
 * the peer command line from a path fixed at build time.
 */
#include "PlatformTestSupport.h"

namespace platform::test {

void RuntimeFolderTest::SetUp() {
  m_root.emplace();
  m_environment.emplace();
  m_environment->Set("XDG_RUNTIME_DIR", m_root->Path());
}

void RuntimeFolderTest::TearDown() {
  // The environment is restored before the folder it names is removed.
  m_environment.reset();
  m_root.reset();
}

std::string PeerPath() { return PV37_PLATFORM_PEER; }

namespace {

std::vector<std::string> PeerCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{PeerPath()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& arguments)
    : ChildProcess(PeerCommand(arguments)) {}

}  // namespace platform::test
