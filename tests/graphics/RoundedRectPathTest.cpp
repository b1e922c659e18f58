/*
 * Fills RoundedRectPath in black on a white bitmap with anti-aliasing off and compares the result,
 * pixel for pixel, with letter art. A radius of zero or below must give square corners, and a
 * larger radius must be limited to half the shorter side.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/RoundedRectPath.h"

namespace platform {
namespace {

const test::Palette kPalette{{'.', 0xFFFFFFFF}, {'k', 0xFF000000}};

// Fills the path on white without anti-aliasing, so each pixel is in or out.
Bitmap Filled(int width, int height, double radius) {
  // Starts from all-white pixels so every black pixel came from the fill.
  Bitmap bitmap = test::BitmapFromArt(test::PixelArt(height, std::string(width, '.')), kPalette);
  {
    DeviceContext dc(bitmap);
    cairo_t* cr = dc.Cairo();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    RoundedRectPath(cr, 0, 0, width, height, radius);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
  }
  bitmap.Flush();
  return bitmap;
}

TEST(RoundedRectPathTest, RoundsTheCornersWithinHalfTheShorterSide) {
  struct Case {
    const char* name;
    int width, height;
    double radius;
    test::PixelArt expected;
  };
  const test::PixelArt square(4, "kkkk");
  // An 8x8 fill with radius 100 acts as radius 4 and becomes a circle. An 8x4 fill is limited to
  // radius 2, which trims one pixel at each corner.
  const Case cases[] = {
      {"no radius: square corners", 4, 4, 0, square},
      {"a negative radius counts as none", 4, 4, -3, square},
      {"too large a radius makes a circle",
       8,
       8,
       100,
       {"..kkkk..", ".kkkkkk.", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", "kkkkkkkk", ".kkkkkk.",
        "..kkkk.."}},
      {"the shorter side limits it", 8, 4, 100, {".kkkkkk.", "kkkkkkkk", "kkkkkkkk", ".kkkkkk."}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(test::PixelsNear(Filled(c.width, c.height, c.radius),
                                 test::BitmapFromArt(c.expected, kPalette), 0))
        << c.name;
  }
}

}  // namespace
}  // namespace platform
