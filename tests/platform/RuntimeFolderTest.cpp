/*
 * Checks how the runtime folder is chosen and vetted. It must be a real directory of mode 0700
 * owned by the user, with a path short enough for sockets. The tests cover the refusals and their
 * error texts, and the fallback to the user's cache folder when XDG_RUNTIME_DIR is unset or
 * relative.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "PlatformTestSupport.h"
#include "platform/RuntimeFolder.h"

namespace platform::test {
namespace {

class RuntimeFolderCheckTest : public RuntimeFolderTest {
 protected:
  // The expected path ends with a slash, as the returned path does.
  std::string Folder() const { return TempRoot() + "/Tolvane PV37/"; }
};

TEST_F(RuntimeFolderCheckTest, CreatesAPrivateFolderUnderTheRuntimeDirectory) {
  EXPECT_EQ(RuntimeFolder(), Folder());
  struct stat info {};
  ASSERT_EQ(lstat(Folder().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // Only owner permission bits may be set.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(RuntimeFolder(), Folder());  // an existing good folder is accepted
}

TEST_F(RuntimeFolderCheckTest, RefusesFoldersOpenToOthers) {
  const struct {
    mode_t mode;
    bool accepted;
  } cases[] = {{0700, true}, {0777, false}, {0750, false}, {0705, false}, {0710, false}};
  // Creates the folder first so chmod has a target.
  ASSERT_FALSE(RuntimeFolder().empty());
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(Folder().c_str(), c.mode), 0);
    const RuntimeFolderResult result = CheckRuntimeFolder(getuid());
    EXPECT_EQ(result.path.empty(), !c.accepted) << std::oct << c.mode;
    if (!c.accepted) {
      EXPECT_NE(result.error.find("open to other users"), std::string::npos) << result.error;
      EXPECT_NE(result.error.find(Folder()), std::string::npos) << result.error;
    }
  }
  // The loop leaves the last mode, 0710, in place, so the folder is now refused and an empty path
  // comes back.
  EXPECT_EQ(RuntimeFolder(), "");
}

TEST_F(RuntimeFolderCheckTest, RefusesAFolderOfAnotherOwner) {
  ASSERT_FALSE(RuntimeFolder().empty());
  // Checking against uid + 1 makes the real owner a mismatch; the error names the actual owner.
  const RuntimeFolderResult result = CheckRuntimeFolder(getuid() + 1);
  EXPECT_EQ(result.path, "");
  EXPECT_NE(result.error.find("belongs to user " + std::to_string(getuid())), std::string::npos)
      << result.error;
}

TEST_F(RuntimeFolderCheckTest, RefusesALinkInPlaceOfTheFolder) {
  const std::string elsewhere = TempRoot() + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  // A link to a good 0700 folder is still refused, because the entry itself is checked and not
  // what it points to.
  ASSERT_EQ(symlink(elsewhere.c_str(), (TempRoot() + "/Tolvane PV37").c_str()), 0);
  const RuntimeFolderResult result = CheckRuntimeFolder(getuid());
  EXPECT_EQ(result.path, "");
  EXPECT_NE(result.error.find("not a folder"), std::string::npos) << result.error;
}

// A fixed name under /tmp could be made first by another user; the user's own cache
// folder cannot.
TEST_F(RuntimeFolderCheckTest, WithoutRuntimeDirectoryUsesAFolderInTheUsersCache) {
  // This scope's own environment overrides the fixture's values and restores them when it ends.
  testsupport::ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", std::nullopt);
  environment.Set("XDG_CACHE_HOME", TempRoot() + "/cache");
  environment.Set("HOME", TempRoot() + "/home");
  char host[256] = {};
  // Passing one byte less than the buffer keeps the final zero, since gethostname need not
  // terminate a truncated name.
  gethostname(host, sizeof host - 1);
  const std::string expected = TempRoot() + "/cache/Tolvane PV37 runtime on " + host + "/";
  EXPECT_EQ(CheckRuntimeFolder(getuid()).path, expected);
  struct stat info {};
  ASSERT_EQ(lstat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A relative XDG_RUNTIME_DIR is treated as unset, so the cache folder is chosen again.
  environment.Set("XDG_RUNTIME_DIR", "relative/path");  // not absolute: ignored
  EXPECT_EQ(CheckRuntimeFolder(getuid()).path, expected);
  // Without XDG_CACHE_HOME, the fallback is .cache under HOME.
  environment.Set("XDG_CACHE_HOME", std::nullopt);
  EXPECT_EQ(CheckRuntimeFolder(getuid()).path,
            TempRoot() + "/home/.cache/Tolvane PV37 runtime on " + host + "/");
}

TEST_F(RuntimeFolderCheckTest, RefusesAFolderTooLongForItsSockets) {
  // Eighty extra characters push the path past what a Unix socket address can hold.
  const std::string deep = TempRoot() + "/" + std::string(80, 'd');
  ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  const RuntimeFolderResult result = CheckRuntimeFolder(getuid());
  EXPECT_EQ(result.path, "");
  EXPECT_NE(result.error.find("too long for the sockets"), std::string::npos) << result.error;
}

TEST_F(RuntimeFolderCheckTest, ReportsAFolderThatCannotBeCreated) {
  // The parent does not exist, so the folder cannot be made and the error says so.
  setenv("XDG_RUNTIME_DIR", (TempRoot() + "/missing/deeper").c_str(), 1);
  const RuntimeFolderResult result = CheckRuntimeFolder(getuid());
  EXPECT_EQ(result.path, "");
  EXPECT_NE(result.error.find("cannot create"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace platform::test
