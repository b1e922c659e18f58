/*
 * Draws captions with DeviceContext onto white bitmaps and judges placement from InkBounds. Ink
 * must stay inside its rectangle for Latin, CJK, right-and-bottom-aligned and ellipsised captions.
 * A centred caption must sit in the middle, and an overlong caption must end in an ellipsis rather
 * than simply being clipped. Word breaking must wrap at spaces.
 */
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// format is a bitwise OR of the kText flags.
struct TextCase {
  const char* name;
  std::u16string text;
  Rect rect;
  unsigned format;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextInsideRectTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextInsideRectTest, InkStaysInsideItsRectangle) {
  const TextCase& c = GetParam();
  Bitmap target(200, 80);
  target.Fill(kWhite);
  DeviceContext dc(target);
  dc.DrawText(c.text, c.rect, Font{u"Tahoma", 13, 400}, Rgb(0, 0, 0), c.format);
  const Rect ink = test::InkBounds(target, kWhite);
  ASSERT_FALSE(ink.IsEmpty()) << "nothing drawn";
  // InkBounds gives exclusive right and bottom edges, so those compare with <= against the
  // rectangle's own exclusive edges.
  EXPECT_GE(ink.left, c.rect.left);
  EXPECT_GE(ink.top, c.rect.top);
  EXPECT_LE(ink.right, c.rect.right);
  EXPECT_LE(ink.bottom, c.rect.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, TextInsideRectTest,
    ::testing::Values(
        TextCase{"Latin",
                 u"Apply profile",
                 {10, 10, 150, 40},
                 kTextCenter | kTextVCenter | kTextSingleLine},
        TextCase{"Cjk", u"設定を適用 설정 适用", {10, 10, 190, 40}, kTextSingleLine | kTextVCenter},
        TextCase{"RightAligned",
                 u"Right",
                 {20, 30, 120, 60},
                 kTextRight | kTextBottom | kTextSingleLine},
        TextCase{"TooLong",
                 u"A caption far too long for the little rectangle it is given",
                 {5, 5, 90, 30},
                 kTextCenter | kTextVCenter | kTextSingleLine | kTextEndEllipsis}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextDrawingTest, CentredCaptionIsCentred) {
  Bitmap target(120, 40);
  target.Fill(kWhite);
  DeviceContext dc(target);
  dc.DrawText(u"IIII", {0, 0, 120, 40}, Font{u"Arial", 14, 700}, Rgb(0, 0, 0),
              kTextCenter | kTextVCenter | kTextSingleLine);
  const Rect ink = test::InkBounds(target, kWhite);
  // Centred ink has left plus right close to the width. For example, ink spanning 50..70 sums to
  // 120.
  EXPECT_NEAR(ink.left + ink.right, 120, 3);
  EXPECT_NEAR(ink.top + ink.bottom, 40, 4);
}

TEST(TextDrawingTest, OverlongCaptionEndsInAnEllipsis) {
  const std::u16string caption = u"Loading the whole profile into the keyboard";
  const Rect rect{0, 0, 80, 20};
  const Font font{u"Tahoma", 12, 400};
  Bitmap cut(80, 20), clipped(80, 20), dots(80, 20);
  for (Bitmap* b : {&cut, &clipped, &dots}) b->Fill(kWhite);
  // The temporary DeviceContext lives until the end of the statement, which covers the whole
  // DrawText call.
  DeviceContext(cut).DrawText(caption, rect, font, 0, kTextSingleLine | kTextEndEllipsis);
  DeviceContext(clipped).DrawText(caption, rect, font, 0, kTextSingleLine);
  // Identical pixels would mean the ellipsis flag only clipped the caption.
  EXPECT_FALSE(test::PixelsNear(cut, clipped, 0)) << "the caption was merely clipped";

  // The ellipsised caption's last glyph is the ellipsis drawn alone at its right end.
  DeviceContext dotsDc(dots);
  const Size ellipsis = dotsDc.MeasureText(u"…", font);
  const Rect cutInk = test::InkBounds(cut, kWhite);
  Bitmap tail(ellipsis.width, 20);
  // Copies a strip ellipsis.width wide from the cut caption, ending one column past its ink's
  // right edge, into tail.
  DeviceContext(tail).Blit({0, 0}, cut,
                           {cutInk.right - ellipsis.width + 1, 0, cutInk.right + 1, 20});
  dotsDc.DrawText(u"…", {0, 0, ellipsis.width, 20}, font, 0, kTextSingleLine);
  const Rect tailInk = test::InkBounds(tail, kWhite);
  const Rect dotsInk = test::InkBounds(dots, kWhite);
  // The copied tail and an ellipsis drawn alone must have ink of the same height at the same top.
  EXPECT_EQ(tailInk.Height(), dotsInk.Height());
  EXPECT_EQ(tailInk.top, dotsInk.top);
}

TEST(TextDrawingTest, WordBreakWrapsAtSpaces) {
  const Font font{u"Tahoma", 12, 400};
  Bitmap target(70, 80);
  target.Fill(kWhite);
  DeviceContext dc(target);
  const Size line = dc.MeasureText(u"gamma", font);
  // A width limit of 60 must put each of the three words on its own line.
  const Size wrapped = dc.MeasureText(u"alpha beta gamma", font, 60);
  EXPECT_EQ(wrapped.height, 3 * line.height) << "one word per line";
  EXPECT_LE(wrapped.width, 60);
  // With no spaces there is nothing to break at, so the text stays on one line.
  const Size unwrapped = dc.MeasureText(u"alphabetagamma", font, 200);
  EXPECT_EQ(unwrapped.height, line.height);

  dc.DrawText(u"alpha beta gamma", {5, 5, 65, 75}, font, 0, kTextWordBreak);
  const Rect ink = test::InkBounds(target, kWhite);
  // Ink taller than two lines shows that the third line was drawn.
  EXPECT_GT(ink.Height(), 2 * line.height);
  EXPECT_LE(ink.right, 65);
}

}  // namespace
}  // namespace platform
