/*
 * Checks the icon lookup for files: the theme names taken from a file's detected type, the search
 * for a theme picture under the freedesktop data folders, and the bitmap produced at a requested
 * size. Files and icon trees are written to temporary folders. The data-folder variables are set
 * so that they point only at those folders.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/FileIcon.h"
#include "controls/IconTheme.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace controls {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(FileIconTest, NamesComeFromTheFilesTypeMostSpecificFirst) {
  testsupport::TempFolder folder;
  folder.Write("notes.txt", "plain words\n");
  const std::vector<std::string> names = FileIconNames(folder.Join("notes.txt"));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "text-plain");
  EXPECT_TRUE(Has(names, "text-x-generic"));
  // A file that does not exist gives no names.
  EXPECT_TRUE(FileIconNames(folder.Join("absent.txt")).empty());
}

TEST(FileIconTest, ThemePictureIsFoundInTheDataFolders) {
  testsupport::TempFolder folder;
  folder.Write("icons/hicolor/48x48/mimetypes/text-plain.png", "");
  folder.Write("icons/hicolor/16x16/mimetypes/text-plain.png", "");
  testsupport::ScopedEnvironment environment;
  environment.Set("XDG_DATA_DIRS", folder.Path());
  environment.Set("XDG_DATA_HOME", folder.Join("nothing"));
  // With no 32-pixel picture present, the 48-pixel one is chosen over the 16-pixel one; unknown
  // names are skipped.
  EXPECT_EQ(FindIconFile({"no-such-icon", "text-plain"}, 32),
            folder.Join("icons/hicolor/48x48/mimetypes/text-plain.png"))
      << "the larger picture is nearer, since it scales down well";
  EXPECT_EQ(FindIconFile({"no-such-icon"}, 32), "");
}

TEST(FileIconTest, EveryFileGetsAnIconOfTheAskedSize) {
  testsupport::TempFolder folder;
  folder.Write("notes.txt", "plain words\n");
  // Even a missing file with an unknown extension must yield a 32 by 32 bitmap.
  for (const std::string& path : {folder.Join("notes.txt"), folder.Join("absent.xyz")}) {
    const platform::Bitmap icon = LoadFileIcon(path, 32);
    EXPECT_EQ(icon.Size(), (platform::Size{32, 32})) << path;
  }
}

}  // namespace
}  // namespace controls
