/*
 * Copies the staged bar art into the test folder, draws the dialog at progress 0, 50 and 100, and
 * compares each picture pixel by pixel with a stored PNG. When any pixel differs, it saves the
 * picture from this run to the temporary directory and names that file in the failure message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LoadingTestSupport.h"
#include "platform/graphics/ImageFile.h"

namespace service {
namespace {

namespace fs = std::filesystem;

// The staged loading bar art against pictures that were looked at and kept: a change of the
// art, the bar's drawing or the compositing shows here.
class LoadingLookTest : public test::LoadingWindowTest,
                        public ::testing::WithParamInterface<int> {};

TEST_P(LoadingLookTest, MatchesTheReviewedPicture) {
  const fs::path skins = fs::path(PV37_STAGE_DIR) / "Skins";
  fs::create_directories(Folder() + "skins");
  for (const char* name : {"updatebar_Mask.BMP", "updatebar_n.jpg", "updatebar_o.jpg"})
    fs::copy_file(skins / name, Folder() + "skins/" + name);
  WriteStrings("Applying settings");
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  dialog.SetProgress(GetParam());
  const platform::Bitmap shot = test::Screenshot(dialog);

  const std::string name = "loading-" + std::to_string(GetParam()) + ".png";
  platform::Bitmap reference;
  platform::LoadImageFile(std::string(PV37_TEST_DATA_DIR) + "/" + name, reference);
  const bool sameSize = shot.Size() == reference.Size();
  // Pictures of different sizes cannot be compared pixel by pixel, so every pixel of the shot
  // counts as differing.
  int differing = sameSize ? 0 : shot.Width() * shot.Height();
  // A pixel counts once when any channel differs by more than 6; the break stops checking that
  // pixel's remaining channels.
  for (int y = 0; sameSize && y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x)
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((shot.PixelAt(x, y) >> shift) & 0xFF) -
                     static_cast<int>((reference.PixelAt(x, y) >> shift) & 0xFF)) > 6) {
          ++differing;
          break;
        }
  if (differing != 0) {
    // For example, actual-loading-50.png, next to nothing else of the test, so it can be compared
    // with the reference by eye.
    const fs::path actual = fs::temp_directory_path() / ("actual-" + name);
    platform::SavePngFile(shot, actual.string());
    ADD_FAILURE() << differing << " pixels differ from " << name << "; this run's picture is "
                  << actual.string();
  }
}

// One test instance for each progress value, each with its own reference picture.
INSTANTIATE_TEST_SUITE_P(Values, LoadingLookTest, ::testing::Values(0, 50, 100));

}  // namespace
}  // namespace service
