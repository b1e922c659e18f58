/*
 * Tests DeviceContext: how the logical origin and the device-coordinate clip region shape fills,
 * cairo painting and GetPixel. It also tests OffscreenContext, which draws apart from the target
 * until Present, and how Bitmap refuses sizes it can't hold and clones its pixels. Each result is
 * compared with pixel art through PixelsNear with zero tolerance.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/OffscreenContext.h"

namespace platform {
namespace {

using test::BitmapFromArt;
using test::PixelsNear;

const test::Palette kPalette{{'.', OpaquePixel(Rgb(255, 255, 255))},
                             {'r', OpaquePixel(Rgb(255, 0, 0))},
                             {'b', OpaquePixel(Rgb(0, 0, 255))}};

Bitmap White(int width, int height) {
  Bitmap bitmap(width, height);
  bitmap.Fill(OpaquePixel(Rgb(255, 255, 255)));
  return bitmap;
}

TEST(DeviceContextTest, OriginShiftsAndClipLimitsDrawing) {
  Bitmap target = White(6, 4);
  DeviceContext dc(target);
  // The origin moves logical (0,0) to device (2,1). The clip stays in device coordinates, so
  // {0,0,10,2} fills device rows 1 and 2 only at x 2, 3 and 5.
  dc.SetOrigin({2, 1});
  Region clip(Rect{0, 0, 4, 4});
  clip.Union(Rect{5, 0, 6, 4});
  dc.SetClipRegion(clip);
  dc.FillRect({0, 0, 10, 2}, Rgb(255, 0, 0));
  EXPECT_TRUE(
      PixelsNear(target, BitmapFromArt({"......", "..rr.r", "..rr.r", "......"}, kPalette), 0));
  // Logical (0,0) is device (2,1), inside the fill. Logical (2,0) is device (4,1), in the gap
  // between the clip rects.
  EXPECT_EQ(dc.GetPixel({0, 0}), Rgb(255, 0, 0));
  EXPECT_EQ(dc.GetPixel({2, 0}), kInvalidColor) << "outside the clip";
  EXPECT_EQ(dc.GetPixel({-3, 0}), kInvalidColor) << "outside the target";
}

TEST(DeviceContextTest, IntersectClipRectTakesLogicalCoordinates) {
  Bitmap target = White(5, 3);
  DeviceContext dc(target);
  dc.SetOrigin({1, 0});
  // The logical rect {1,1,3,2} becomes device {2,1,4,2} after the origin is added; ClipRegion
  // below reports it in device coordinates.
  dc.IntersectClipRect({1, 1, 3, 2});
  dc.FillRect({0, 0, 5, 3}, Rgb(0, 0, 255));
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({".....", "..bb.", "....."}, kPalette), 0));
  EXPECT_EQ(dc.ClipRegion(), Region(Rect{2, 1, 4, 2}));
}

TEST(DeviceContextTest, CairoDrawingSeesOriginAndClip) {
  Bitmap target = White(4, 4);
  DeviceContext dc(target);
  dc.SetOrigin({1, 1});
  // The clip becomes device {1,1,3,3}. cairo_paint fills just that 2 by 2 square, and the blue
  // FillRect then lands at device (2,2).
  dc.IntersectClipRect({0, 0, 2, 2});
  cairo_t* cr = dc.Cairo();
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  dc.FillRect({1, 1, 2, 2}, Rgb(0, 0, 255));
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({"....", ".rr.", ".rb.", "...."}, kPalette), 0));
}

TEST(DeviceContextTest, OffscreenDrawingReachesTheTargetOnlyWhenPresented) {
  Bitmap target = White(4, 3);
  DeviceContext dc(target);
  // The offscreen context uses the target's coordinates but covers only x 1 to 3, so column 0
  // stays white after Present, and the blue at x 3 lands at target x 3.
  OffscreenContext offscreen(dc, {1, 0, 4, 3});
  offscreen.Context().FillRect({0, 0, 4, 3}, Rgb(255, 0, 0));
  offscreen.Context().FillRect({3, 1, 4, 2}, Rgb(0, 0, 255));
  EXPECT_TRUE(PixelsNear(target, White(4, 3), 0));
  offscreen.Present();
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({".rrr", ".rrb", ".rrr"}, kPalette), 0));
}

TEST(DeviceContextTest, EmptyTargetDrawsNothingAndAnswersInvalid) {
  Bitmap empty;
  DeviceContext dc(empty);
  dc.FillRect({0, 0, 5, 5}, Rgb(1, 2, 3));
  // Fills, text and cairo painting on an empty bitmap must neither fail nor give it pixels.
  dc.DrawText(u"text", {0, 0, 50, 20}, Font{}, Rgb(0, 0, 0), kTextSingleLine);
  cairo_paint(dc.Cairo());
  EXPECT_EQ(dc.GetPixel({0, 0}), kInvalidColor);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(BitmapTest, RefusesAbsurdSizesAndClonesDeeply) {
  EXPECT_TRUE(Bitmap(0, 10).IsEmpty());
  EXPECT_TRUE(Bitmap(-1, 10).IsEmpty());
  EXPECT_TRUE(Bitmap(Bitmap::kMaxSide + 1, 1).IsEmpty());
  // Each side is within kMaxSide, but their product is more pixels than a bitmap may hold.
  EXPECT_TRUE(Bitmap(Bitmap::kMaxSide, Bitmap::kMaxSide).IsEmpty()) << "too many pixels";
  Bitmap original = White(2, 2);
  Bitmap copy = original.Clone();
  original.Fill(0);
  EXPECT_TRUE(PixelsNear(copy, White(2, 2), 0));
}

}  // namespace
}  // namespace platform
