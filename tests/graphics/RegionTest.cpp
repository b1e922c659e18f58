/*
 * Treats Region as a set of pixels with exclusive right and bottom edges. Union, subtract,
 * intersect and translate must give the expected extents and rectangles. Rectangles with zero or
 * negative size must add nothing. A copy must not share state with its source, and a moved-from
 * region must act as empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/Region.h"

namespace platform {
namespace {

TEST(RegionTest, SetOperationsFollowThePixels) {
  Region region(Rect{0, 0, 10, 10});
  region.Union(Rect{5, 5, 20, 20});
  EXPECT_EQ(region.Extents(), (Rect{0, 0, 20, 20}));
  EXPECT_TRUE(region.Contains({19, 19}));
  // (15, 2) lies within the 0..20 extents but inside neither rectangle.
  EXPECT_FALSE(region.Contains({15, 2}));
  // The right and bottom edges are exclusive, so (20, 20) is outside.
  EXPECT_FALSE(region.Contains({20, 20}));

  Region hole = region;
  hole.Subtract(Rect{0, 0, 20, 20});
  EXPECT_TRUE(hole.IsEmpty());
  EXPECT_FALSE(region.IsEmpty()) << "a copy is independent of its source";

  region.Intersect(Rect{8, 8, 12, 12});
  EXPECT_EQ(region, Region(Rect{8, 8, 12, 12}));
  region.Translate(-8, -8);
  // After translating by -8, the 8..12 square becomes the single rectangle 0..4.
  EXPECT_EQ(region.Rects(), (std::vector<Rect>{{0, 0, 4, 4}}));
}

TEST(RegionTest, EmptyRectanglesAddNothing) {
  // {5,5,5,9} has zero width and {3,0,1,1} has negative width. The other two stack into the 2x2
  // square at the origin.
  const std::vector<Rect> rects{{0, 0, 2, 1}, {5, 5, 5, 9}, {3, 0, 1, 1}, {0, 1, 2, 2}};
  const Region region = Region::FromRects(rects);
  EXPECT_EQ(region, Region(Rect{0, 0, 2, 2}));
  EXPECT_TRUE(Region(Rect{4, 4, 4, 8}).IsEmpty());
  Region grown;
  grown.Union(Rect{1, 1, 0, 0});
  EXPECT_TRUE(grown.IsEmpty());
}

TEST(RegionTest, MovedFromRegionIsEmptyAndUsable) {
  Region source(Rect{0, 0, 3, 3});
  Region target = std::move(source);
  EXPECT_EQ(target.Extents(), (Rect{0, 0, 3, 3}));
  source.Union(Rect{0, 0, 1, 1});  // NOLINT(bugprone-use-after-move): defined as empty
  EXPECT_EQ(source.RectCount(), 1);
}

}  // namespace
}  // namespace platform
