#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace platform::test {

// Every test gets its own runtime folder through XDG_RUNTIME_DIR.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& TempRoot() const { return m_root->Path(); }

 private:
  std::optional<testsupport::TempFolder> m_root;
  std::optional<testsupport::ScopedEnvironment> m_environment;
};

using testsupport::PumpUntil;
using testsupport::Received;
using testsupport::RecordingWindow;

// The helper program pv37-platform-peer, killed when the object goes.
class PeerProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& arguments);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // The next line of its output without the line break; nullopt after `timeoutMs` or at EOF.
  std::optional<std::string> ReadLine(int timeoutMs = 10000);
  // Closes its stdin, which ends a peer that holds a mutex.
  void CloseInput();
  void Kill();
  // Exit status after it ended on its own; -1 after the timeout.
  int Wait(int timeoutMs = 10000);

 private:
  pid_t m_pid = -1;
  int m_input = -1;
  int m_output = -1;
  std::string m_buffer;
};

std::string PeerPath();

}  // namespace platform::test
