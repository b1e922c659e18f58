/*
 * Tests the DeviceContext drawing operations pixel by pixel. It covers alpha blending with
 * per-pixel and constant alpha, colour-keyed blits, halftone and nearest stretching, plain blits
 * that copy alpha, clamp to the source and handle overlap, and not-xor drawing and the end points
 * of pen lines. The palette gives each art letter a premultiplied ARGB value, and PixelsNear
 * allows only the tolerance each test names.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {
namespace {

using test::BitmapFromArt;
using test::PixelsNear;

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000,
                        kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kNone = 0;

const test::Palette kPalette{
    {'.', kWhite},
    {'k', kBlack},
    {'r', kRed},
    {'b', kBlue},
    {'g', kGreen},
    {' ', kNone},
    {'h', PremultipliedPixel(255, 0, 0, 128)},  // half-transparent red
    {'p', 0xFFFF7F7F},                          // that red over white
    {'m', 0xFF7F7F7F},                          // halftone grey of black and white
    {'q', 0xFF7F0080},                          // half red, half blue
};

TEST(DrawingOperationsTest, AlphaBlendUsesPerPixelAndConstantAlpha) {
  const Bitmap source = BitmapFromArt({"rh ", "hr "}, kPalette);
  Bitmap target = BitmapFromArt({"....", "...."}, kPalette);
  DeviceContext dc(target);
  // Half-transparent red over white gives 'p': red 128 plus 255 times 127/255 is 255, and green
  // and blue are 127. The fully transparent column leaves the target's last column white.
  dc.AlphaBlend({1, 0, 4, 2}, source, source.Bounds());
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({".rp.", ".pr."}, kPalette), 1));

  Bitmap faded = BitmapFromArt({"bb"}, kPalette);
  DeviceContext fadedDc(faded);
  // A constant alpha of 128 mixes red over blue to about 0x7F red and 0x80 blue, within the
  // tolerance of 1.
  fadedDc.AlphaBlend({0, 0, 2, 1}, BitmapFromArt({"rr"}, kPalette), {0, 0, 2, 1}, 128);
  EXPECT_TRUE(PixelsNear(faded, BitmapFromArt({"qq"}, kPalette), 1));
}

TEST(DrawingOperationsTest, TransparentBlitSkipsTheKeyColour) {
  const Bitmap sprite = BitmapFromArt({"grg", "rrr", "grg"}, kPalette);
  Bitmap target = BitmapFromArt({"bbbb", "bbbb", "bbbb"}, kPalette);
  DeviceContext dc(target);
  // Green key pixels are skipped, so the blue behind them shows through.
  dc.TransparentBlit({1, 0, 4, 3}, sprite, sprite.Bounds(), Rgb(0, 255, 0));
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({"bbrb", "brrr", "bbrb"}, kPalette), 0));

  Bitmap doubled = BitmapFromArt({"....", "....", "....", "...."}, kPalette);
  DeviceContext doubledDc(doubled);
  // A 2 by 2 sprite into a 4 by 4 rect stretches each pixel to a 2 by 2 block; the key colour is
  // still skipped after stretching.
  doubledDc.TransparentBlit({0, 0, 4, 4}, BitmapFromArt({"gr", "rg"}, kPalette), {0, 0, 2, 2},
                            Rgb(0, 255, 0));
  EXPECT_TRUE(PixelsNear(doubled, BitmapFromArt({"..rr", "..rr", "rr..", "rr.."}, kPalette), 0));
}

TEST(DrawingOperationsTest, StretchHalftoneAveragesAndNearestPicks) {
  const Bitmap checker = BitmapFromArt({"k.k.", ".k.k", "k.k.", ".k.k"}, kPalette);
  Bitmap halftone(2, 2);
  DeviceContext halftoneDc(halftone);
  // Each 2 by 2 block of the checker has two black and two white pixels, so halftone gives grey
  // near 127 per channel.
  halftoneDc.StretchBlit({0, 0, 2, 2}, checker, checker.Bounds(), StretchMode::kHalftone);
  EXPECT_TRUE(PixelsNear(halftone, BitmapFromArt({"mm", "mm"}, kPalette), 3));

  Bitmap nearest(4, 4);
  DeviceContext nearestDc(nearest);
  nearestDc.StretchBlit({0, 0, 4, 4}, BitmapFromArt({"rb", "gk"}, kPalette), {0, 0, 2, 2},
                        StretchMode::kNearest);
  EXPECT_TRUE(PixelsNear(nearest, BitmapFromArt({"rrbb", "rrbb", "ggkk", "ggkk"}, kPalette), 0));
}

TEST(DrawingOperationsTest, BlitCopiesAlphaAndClampsToTheSource) {
  const Bitmap source = BitmapFromArt({"r h", "bgk"}, kPalette);
  Bitmap target = BitmapFromArt({"....", "....", "...."}, kPalette);
  DeviceContext dc(target);
  // The source rect is clamped to the 3 by 2 source, and x -1 drops source column 0. The
  // transparent pixel replaces the white one, because Blit copies alpha instead of blending it.
  dc.Blit({-1, 1}, source, {0, 0, 5, 2});
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({"....", " h..", "gk.."}, kPalette), 0));

  Bitmap strip = BitmapFromArt({"rgb.."}, kPalette);
  DeviceContext stripDc(strip);
  // Source and target are the same bitmap and overlap. The result shows each source pixel read
  // before it is overwritten.
  stripDc.Blit({1, 0}, strip, {0, 0, 3, 1});
  EXPECT_TRUE(PixelsNear(strip, BitmapFromArt({"rrgb."}, kPalette), 0))
      << "an overlapping copy within one picture";
}

TEST(DrawingOperationsTest, NotXorLinesDrawnTwiceRestoreThePicture) {
  const Bitmap picture =
      BitmapFromArt({"rgbk.r", ".kbgr.", "rrgg..", "k.bb.g", "hhpqmm"}, kPalette);
  Bitmap target = picture.Clone();
  DeviceContext dc(target);
  // Not-xor stores NOT(source XOR target), which undoes itself, so drawing the same band twice
  // must give back the picture exactly.
  const auto band = [&dc] {
    dc.Line({0, 0}, {5, 4}, Rgb(40, 200, 90), RasterOp::kNotXor);
    dc.Line({5, 0}, {0, 3}, Rgb(40, 200, 90), RasterOp::kNotXor);
    dc.FrameRect({1, 1, 6, 5}, Rgb(0, 0, 0), RasterOp::kNotXor);
  };
  band();
  EXPECT_FALSE(PixelsNear(target, picture, 0));
  band();
  EXPECT_TRUE(PixelsNear(target, picture, 0));
}

TEST(DrawingOperationsTest, PenLinesLeaveOutTheirEndPoint) {
  Bitmap target = BitmapFromArt({".....", ".....", "....."}, kPalette);
  DeviceContext dc(target);
  // A pen line covers its start but not its end: (0,0) to (4,0) fills x 0 to 3, and the line drawn
  // right to left fills x 4 down to 1.
  dc.Line({0, 0}, {4, 0}, Rgb(255, 0, 0));
  dc.Line({4, 2}, {0, 2}, Rgb(0, 0, 255));
  // A line that starts and ends at the same point draws nothing.
  dc.Line({0, 1}, {0, 1}, Rgb(0, 0, 0));
  EXPECT_TRUE(PixelsNear(target, BitmapFromArt({"rrrr.", ".....", ".bbbb"}, kPalette), 0));

  Bitmap black = BitmapFromArt({"kkk", "kkk"}, kPalette);
  DeviceContext blackDc(black);
  // Black is 0 in every colour channel, so NOT(0 XOR 0) is full white.
  blackDc.Line({0, 0}, {3, 0}, Rgb(0, 0, 0), RasterOp::kNotXor);
  EXPECT_TRUE(PixelsNear(black, BitmapFromArt({"...", "kkk"}, kPalette), 0))
      << "not-xor of black on black is white";
}

}  // namespace
}  // namespace platform
