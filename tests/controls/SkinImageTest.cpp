/*
 * Tests the skin image helpers: loading an image file into a bitmap, cutting a rectangle out of a
 * larger bitmap and making a 32-bit bitmap. Each is also checked for what it leaves behind when it
 * fails.
 */
#include <gtest/gtest.h>

#include "controls/SkinImage.h"

namespace controls {
namespace {

using platform::Bitmap;
using platform::Size;

std::string ImagePath(const std::string& name) {
  return std::string(PV37_TEST_DATA_DIR) + "/" + name;
}

TEST(SkinImageTest, LoadReportsTheSizeAndReplacesThePicture) {
  Bitmap bitmap(7, 7);
  Size size{};
  ASSERT_TRUE(LoadSkinImage(ImagePath("rgb24.bmp"), bitmap, &size));
  EXPECT_EQ(size, (Size{4, 3}));
  EXPECT_EQ(bitmap.Size(), (Size{4, 3}));
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFFFF0000u);
}

TEST(SkinImageTest, MissingOrUndecodableFileLeavesBitmapAndSizeAlone) {
  for (const char* name : {"absent.jpg", "huge.png"}) {
    Bitmap bitmap(5, 6);
    Size size{1, 2};
    // A failed load must neither resize the bitmap nor touch the size out-parameter.
    EXPECT_FALSE(LoadSkinImage(ImagePath(name), bitmap, &size)) << name;
    EXPECT_EQ(bitmap.Size(), (Size{5, 6})) << name;
    EXPECT_EQ(size, (Size{1, 2})) << name;
  }
}

TEST(SkinImageTest, CutGivesTheRectanglesSizeAndPixels) {
  Bitmap page(100, 80);
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x)
      page.Row(y)[x] =
          0xFF000000u | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y);
  page.MarkDirty();
  Bitmap cut(3, 3);
  CutBitmap(cut, page, {10, 20, 40, 60});
  ASSERT_EQ(cut.Size(), (Size{30, 40}));
  EXPECT_EQ(cut.PixelAt(0, 0), page.PixelAt(10, 20));
  // The cut rectangle's right and bottom are exclusive: 40 - 10 = 30 wide and 60 - 20 = 40 tall,
  // with the last pixel taken from (39, 59).
  EXPECT_EQ(cut.PixelAt(29, 39), page.PixelAt(39, 59));
}

TEST(SkinImageTest, CutFromNothingLeavesTheDestinationAlone) {
  Bitmap destination(2, 2);
  CutBitmap(destination, Bitmap(), {0, 0, 10, 10});
  EXPECT_EQ(destination.Size(), (Size{2, 2}));
}

TEST(SkinImageTest, CreateBitmap32ReplacesOrEmpties) {
  Bitmap bitmap(2, 2);
  EXPECT_TRUE(CreateBitmap32(30, 20, bitmap));
  EXPECT_EQ(bitmap.Size(), (Size{30, 20}));
  EXPECT_EQ(bitmap.PixelAt(29, 19), 0u);
  EXPECT_FALSE(CreateBitmap32(0, 20, bitmap));
  EXPECT_TRUE(bitmap.IsEmpty());
}

}  // namespace
}  // namespace controls
