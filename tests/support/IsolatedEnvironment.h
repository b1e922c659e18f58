#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testsupport {

// Installed by the test programs' main before any test runs: XDG_RUNTIME_DIR and
// XDG_CONFIG_HOME point into a fresh temporary folder, and the HID library's default backend
// fails the test that reaches it. So no test can reach a running service, a real keyboard or
// the developer's own files.
class IsolatedEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

  // XDG_RUNTIME_DIR as the program was started with it.
  static const std::optional<std::string>& StartingRuntimeFolder();
};

}  // namespace testsupport
