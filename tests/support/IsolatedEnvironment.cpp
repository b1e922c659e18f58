/*
 * Isolates a test program. SetUp records the inherited XDG_RUNTIME_DIR, makes a private temporary
 * root holding runtime and config folders, points both XDG variables there, and installs a factory
 * that yields RefusingBackend. TearDown removes the factory and the whole root. The file-local
 * globals carry this state to StartingRuntimeFolder and TearDown.
 */
#include "tests/support/IsolatedEnvironment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/hid/BackendSeam.h"

namespace testsupport {

namespace {

std::optional<std::string> g_startingRuntimeFolder;
std::string g_root;

// What the library gets when a test forgot to choose a backend: the test fails and nothing
// touches /dev.
class RefusingBackend : public tarnwick::HidBackend {
 public:
  bool Start(tarnwick::HidBackendListener&) override {
    ADD_FAILURE() << "the test reached the default HID backend; give it one with "
                     "testsupport::ScopedHidBackend or ScopedVirtualKeyboard";
    return false;
  }
  void Stop() override {}
  tarnwick::WriteResult Write(std::uint32_t, std::span<const std::uint8_t>) override {
    return tarnwick::WriteResult::kFailed;
  }
};

}  // namespace

void IsolatedEnvironment::SetUp() {
  // This must be read before setenv overwrites it. An unset variable leaves nullopt.
  if (const char* starting = std::getenv("XDG_RUNTIME_DIR")) g_startingRuntimeFolder = starting;
  std::string pattern = (std::filesystem::temp_directory_path() / "pv37-env-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so pattern becomes the new folder's path. On failure the
  // ASSERT returns from SetUp and g_root stays empty.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder for the test program";
  g_root = pattern;
  const std::string runtime = g_root + "/runtime";
  const std::string config = g_root + "/config";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(config.c_str(), 0700), 0);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Start fails the current test and returns false, and every Write reports kFailed.
  tarnwick::ReplaceBackendFactory([] { return std::make_unique<RefusingBackend>(); });
}

void IsolatedEnvironment::TearDown() {
  tarnwick::ReplaceBackendFactory({});
  std::error_code ignored;
  // The error_code overload keeps a missing or partly removed root from throwing during teardown.
  std::filesystem::remove_all(g_root, ignored);
}

const std::optional<std::string>& IsolatedEnvironment::StartingRuntimeFolder() {
  return g_startingRuntimeFolder;
}

}  // namespace testsupport
