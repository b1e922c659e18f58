/*
 * Checks that CMyMemDC paints into an off-screen copy of a device context's clip box and writes
 * that box back to the target only when it is destroyed, leaving pixels outside the clip
 * untouched.
 */
#include <gtest/gtest.h>

#include "controls/MyMemDC.h"
#include "platform/graphics/Color.h"

namespace controls {
namespace {

using platform::Rect;
using platform::Rgb;

TEST(MyMemDCTest, PaintsOffScreenAndCopiesTheClipBoxBackOnDestruction) {
  platform::Bitmap target(40, 30);
  target.Fill(platform::OpaquePixel(Rgb(0, 0, 255)));
  platform::DeviceContext dc(target);
  dc.SetOrigin({5, 5});                      // logical (0, 0) at (5, 5)
  dc.IntersectClipRect(Rect{0, 0, 20, 10});  // target (5, 5)-(25, 15)
  {
    CMyMemDC mem(dc);
    EXPECT_EQ(mem.PaintBox(), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(mem.GetPixel({3, 3}), Rgb(0, 0, 255)) << "starts as the target";
    // This rectangle overruns the clip on every side, yet only the clipped part may reach the
    // target.
    mem.FillRect(Rect{-5, -5, 100, 100}, Rgb(255, 0, 0));
    // Logical column 10 lands on target column 15, which is the green line checked at (15, 8)
    // below.
    mem.FillRect(Rect{10, 0, 11, 10}, Rgb(0, 255, 0));
    target.Flush();
    EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(10, 10)), Rgb(0, 0, 255)) << "not yet";
  }
  target.Flush();
  EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(5, 5)), Rgb(255, 0, 0));
  EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(15, 8)), Rgb(0, 255, 0));
  EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(24, 14)), Rgb(255, 0, 0));
  EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(25, 15)), Rgb(0, 0, 255)) << "outside the clip";
  EXPECT_EQ(platform::ColorOfPixel(target.PixelAt(4, 4)), Rgb(0, 0, 255));
}

}  // namespace
}  // namespace controls
