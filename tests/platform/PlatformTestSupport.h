/*
 * Declares the fixture base shared by the platform tests, brings the support helpers' names into
 * scope and declares the peer helper process. A derived fixture must call RuntimeFolderTest::SetUp
 * before anything that reads XDG_RUNTIME_DIR.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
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
  // Valid only between SetUp and TearDown, because m_root holds a value only in that span.
  const std::string& TempRoot() const { return m_root->Path(); }

 private:
  std::optional<testsupport::TempFolder> m_root;
  std::optional<testsupport::ScopedEnvironment> m_environment;
};

using testsupport::PumpUntil;
using testsupport::Received;
using testsupport::RecordingWindow;

// The helper program pv37-platform-peer with `arguments`.
class PeerProcess : public testsupport::ChildProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& arguments);
};

std::string PeerPath();

}  // namespace platform::test
