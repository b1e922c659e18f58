/*
 * Checks from inside a test program that IsolatedEnvironment took effect. The XDG folders are new,
 * siblings under the temporary folder and private to the user, and opening the HID library without
 * a chosen backend fails the test through RefusingBackend.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/hid/Tarnwick.h"
#include "tests/support/IsolatedEnvironment.h"
#include "tests/support/RecordingWindow.h"

namespace testsupport {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

TEST(IsolatedEnvironment, TheProgramSeesFreshFoldersOfItsOwnOnly) {
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  const std::string config = Variable("XDG_CONFIG_HOME");
  ASSERT_FALSE(runtime.empty());
  ASSERT_FALSE(config.empty());
  EXPECT_NE(runtime, IsolatedEnvironment::StartingRuntimeFolder().value_or(""))
      << "the developer's runtime folder, where a running service publishes its windows";
  // Both folders were made in the one root that SetUp created.
  EXPECT_EQ(std::filesystem::path(runtime).parent_path(),
            std::filesystem::path(config).parent_path());
  const std::string temporary = std::filesystem::temp_directory_path().string();
  // rfind from position 0 tests only whether runtime starts with the temporary folder's path.
  EXPECT_EQ(runtime.rfind(temporary, 0), 0u) << runtime;
  struct stat info {};
  ASSERT_EQ(stat(runtime.c_str(), &info), 0);
  // Only the permission bits are compared, against the 0700 given to mkdir.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, getuid());
}

TEST(IsolatedEnvironment, TheDefaultHidBackendFailsTheTest) {
  RecordingWindow window;
  ASSERT_TRUE(window.CreateUntitled());
  // The failure checker sees only static variables.
  static platform::WindowHandle target;
  static int opened;
  target = window.Handle();
  opened = -1;
  // The refusal has to surface as a nonfatal failure whose message holds this text, and Open is
  // then expected to return 0.
  EXPECT_NONFATAL_FAILURE(opened = tarnwick::Open(target, 1282), "reached the default HID backend");
  EXPECT_EQ(opened, 0);
  tarnwick::Close();
}

}  // namespace
}  // namespace testsupport
