/*
 * Checks case-insensitive path resolution: a file made with mixed-case components is found under
 * any spelling, a missing path comes back unchanged, and whole-file reads use the same resolution.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { m_folder.Write("Skins/Languages/Strings.xml", "<x/>"); }
  testsupport::TempFolder m_folder;
};

TEST_F(FileSystemTest, ResolvesEachComponentWithoutRegardToCase) {
  const std::string expected = m_folder.Path() + "/Skins/Languages/Strings.xml";
  const char* spellings[] = {"/Skins/Languages/Strings.xml", "/skins/languages/strings.xml",
                             "/SKINS/Languages/STRINGS.XML"};
  for (const char* s : spellings) EXPECT_EQ(ResolvePathNoCase(m_folder.Path() + s), expected) << s;
}

TEST_F(FileSystemTest, MissingPathIsReturnedAsWritten) {
  const std::string missing = m_folder.Path() + "/skins/nothing/strings.xml";
  // A missing later component leaves even the existing prefix as written: "skins" stays lower case
  // although "Skins" exists.
  EXPECT_EQ(ResolvePathNoCase(missing), missing);
  EXPECT_FALSE(ReadWholeFile(missing).has_value());
}

TEST_F(FileSystemTest, ReadsWholeFileThroughResolvedPath) {
  EXPECT_EQ(ReadWholeFile(m_folder.Path() + "/skins/languages/STRINGS.xml"),
            std::optional<std::string>("<x/>"));
}

}  // namespace
}  // namespace platform
