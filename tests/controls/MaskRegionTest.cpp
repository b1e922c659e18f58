#include <gtest/gtest.h>

#include "controls/MaskRegion.h"

namespace controls {
namespace {

using platform::Bitmap;
using platform::Rect;
using platform::Region;

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

Bitmap Filled(int width, int height, std::uint32_t pixel) {
  Bitmap bitmap(width, height);
  bitmap.Fill(pixel);
  return bitmap;
}

TEST(RegionFromMaskTest, WhiteMaskGivesAnEmptyShape) {
  const auto region = RegionFromMask(Filled(40, 30, kWhite));
  ASSERT_TRUE(region.has_value());
  EXPECT_TRUE(region->IsEmpty());
}

TEST(RegionFromMaskTest, MaskWithoutWhiteGivesTheFullRectangle) {
  // Near-white still belongs to the window: only exact white is cut away.
  const auto region = RegionFromMask(Filled(40, 30, 0xFFFFFFFE));
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(*region, Region(Rect{0, 0, 40, 30}));
}

TEST(RegionFromMaskTest, OnePixelColumnGivesAOnePixelWideShape) {
  Bitmap mask = Filled(9, 12, kWhite);
  for (int y = 2; y < 10; ++y) mask.Row(y)[4] = kBlack;
  mask.MarkDirty();
  const auto region = RegionFromMask(mask);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(*region, Region(Rect{4, 2, 5, 10}));
}

TEST(RegionFromMaskTest, ManyRunsGiveOneRegionEqualToTheirUnion) {
  // Every other pixel of each row is white, so rows hold 25 runs and the mask 2500 runs,
  // more than one batch.
  Bitmap mask = Filled(50, 100, kWhite);
  Region expected;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = (y % 2); x < mask.Width(); x += 2) {
      mask.Row(y)[x] = 0xFF204060;
      expected.Union(Rect{x, y, x + 1, y + 1});
    }
  mask.MarkDirty();
  const auto region = RegionFromMask(mask);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(*region, expected);
  EXPECT_TRUE(region->Contains({0, 0}));
  EXPECT_FALSE(region->Contains({1, 0}));
}

TEST(RegionFromMaskTest, MissingMaskGivesNoRegion) {
  EXPECT_FALSE(RegionFromMask(Bitmap()).has_value());
}

}  // namespace
}  // namespace controls
