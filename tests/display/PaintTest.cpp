/*
 * Checks painting on the headless display. It covers merged invalidations painting only their
 * union with a single present, moves and hiding repainting what they uncover, and a composed
 * window with regions and a hidden child matching a reference PNG pixel for pixel. At reads one
 * pixel of the top-level framebuffer, or kInvalidColor when there is none.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "DisplayTestWindows.h"
#include "platform/graphics/ImageFile.h"

namespace platform::test {
namespace {

class PaintTest : public RuntimeFolderTest {
 protected:
  void SetUp() override {
    RuntimeFolderTest::SetUp();
    display = &Display::Open(DisplayKind::kHeadless);
  }
  void TearDown() override {
    top.Destroy();
    Display::Close();
    RuntimeFolderTest::TearDown();
  }
  // Coordinates are in the top-level window's framebuffer.
  ColorRef At(int x, int y) {
    const Bitmap* frame = display->Framebuffer(top.Handle());
    return frame != nullptr ? ColorOfPixel(frame->PixelAt(x, y)) : kInvalidColor;
  }
  Display* display = nullptr;
  Probe top, left, right, inner, hidden;
};

// The colours change without invalidating, so a pixel takes its new colour only if it was
// repainted. The three invalidations unite to (0,0)-(20,20) in top coordinates. That makes (19,19)
// new, (20,20) old, and (16,5) old: it lies outside top's 15 by 15 area and above left.
TEST_F(PaintTest, InvalidationsMergeIntoOnePaintOfOnlyTheInvalidArea) {
  ASSERT_TRUE(top.Create(u"", Rect{0, 0, 100, 80}, 0, 0, WS_VISIBLE));
  ASSERT_TRUE(left.Create(u"", Rect{10, 10, 50, 70}, top.Handle(), 0, WS_VISIBLE));
  ASSERT_TRUE(right.Create(u"", Rect{60, 10, 90, 70}, top.Handle(), 0, WS_VISIBLE));
  top.color = Rgb(0, 0, 255);
  left.color = Rgb(255, 0, 0);
  right.color = Rgb(0, 255, 0);
  testsupport::PumpUntilIdle();
  ASSERT_EQ(At(5, 5), Rgb(0, 0, 255));
  ASSERT_EQ(At(20, 20), Rgb(255, 0, 0));
  const std::uint64_t presents = display->PresentCount();
  const int rightPaints = right.paints;

  top.color = Rgb(1, 1, 1);
  left.color = Rgb(2, 2, 2);
  right.color = Rgb(3, 3, 3);
  left.InvalidateRect(Rect{0, 0, 10, 10});  // (10,10)-(20,20) in the top-level window
  top.InvalidateRect(Rect{0, 0, 15, 15});
  left.InvalidateRect(Rect{5, 5, 10, 10});
  testsupport::PumpUntilIdle();

  EXPECT_EQ(display->PresentCount(), presents + 1);
  EXPECT_EQ(right.paints, rightPaints);  // nothing of it was invalid
  EXPECT_EQ(left.lastPaintRect, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(At(5, 5), Rgb(1, 1, 1));
  EXPECT_EQ(At(12, 12), Rgb(2, 2, 2));
  EXPECT_EQ(At(19, 19), Rgb(2, 2, 2));
  EXPECT_EQ(At(20, 20), Rgb(255, 0, 0));  // outside the invalid area: as painted before
  EXPECT_EQ(At(16, 5), Rgb(0, 0, 255));
  EXPECT_EQ(At(70, 20), Rgb(0, 255, 0));
}

// Moving left uncovers (15,15), which shows top's blue again. Hiding left does the same at
// (55,45).
TEST_F(PaintTest, SettersRepaintWhatTheyUncoverAndCover) {
  ASSERT_TRUE(top.Create(u"", Rect{0, 0, 100, 80}, 0, 0, WS_VISIBLE));
  ASSERT_TRUE(left.Create(u"", Rect{10, 10, 30, 30}, top.Handle(), 0, WS_VISIBLE));
  top.color = Rgb(0, 0, 255);
  left.color = Rgb(255, 0, 0);
  testsupport::PumpUntilIdle();
  left.SetWindowRect(Rect{50, 40, 70, 60});
  testsupport::PumpUntilIdle();
  EXPECT_EQ(At(15, 15), Rgb(0, 0, 255));
  EXPECT_EQ(At(55, 45), Rgb(255, 0, 0));
  left.SetVisible(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(At(55, 45), Rgb(0, 0, 255));
}

// Compares the composed window with tests/display/data/composed.png; with
// PV37_WRITE_REFERENCES=1 the picture is written there instead, for a person to look at.
TEST_F(PaintTest, AComposedWindowMatchesItsReferencePicture) {
  // Top is created hidden and shown only after its children exist. The hidden child, created
  // without WS_VISIBLE, must never be painted.
  ASSERT_TRUE(top.Create(u"", Rect{0, 0, 120, 80}));
  const Rect rounded[] = {{6, 0, 114, 80}, {0, 6, 120, 74}};
  top.SetRegion(std::make_shared<Region>(Region::FromRects(rounded)));
  top.color = Rgb(40, 44, 52);
  ASSERT_TRUE(left.Create(u"", Rect{8, 8, 56, 72}, top.Handle(), 0, WS_VISIBLE));
  const Rect cross[] = {{16, 0, 32, 64}, {0, 24, 48, 40}};
  left.SetRegion(std::make_shared<Region>(Region::FromRects(cross)));
  left.color = Rgb(230, 80, 60);
  ASSERT_TRUE(right.Create(u"", Rect{64, 8, 112, 72}, top.Handle(), 0, WS_VISIBLE));
  right.color = Rgb(70, 160, 220);
  // The grandchild reaches past its parent and is cut at the parent's edge.
  ASSERT_TRUE(inner.Create(u"", Rect{24, 40, 60, 80}, right.Handle(), 0, WS_VISIBLE));
  inner.color = Rgb(250, 210, 70);
  ASSERT_TRUE(hidden.Create(u"", Rect{0, 0, 120, 80}, top.Handle()));
  hidden.color = Rgb(255, 0, 255);
  top.Show(SW_SHOW);
  testsupport::PumpUntilIdle();

  // PV37_TEST_DATA_DIR is a macro. Writing the reference before loading it lets the comparison
  // below pass on that run.
  const std::string reference = std::string(PV37_TEST_DATA_DIR) + "/composed.png";
  const char* write = std::getenv("PV37_WRITE_REFERENCES");
  if (write != nullptr && std::string(write) == "1") {
    ASSERT_TRUE(display->SavePng(top.Handle(), reference));
  }
  Bitmap expected;
  ASSERT_TRUE(LoadImageFile(reference, expected).Ok());
  const Bitmap* frame = display->Framebuffer(top.Handle());
  ASSERT_NE(frame, nullptr);
  // Sizes are checked first, so the pixel loops stay in range of both bitmaps.
  ASSERT_EQ(frame->Size(), expected.Size());
  // Counting differing pixels reports how many are wrong rather than stopping at the first one.
  int differing = 0;
  for (int y = 0; y < frame->Height(); ++y) {
    for (int x = 0; x < frame->Width(); ++x) {
      if (frame->PixelAt(x, y) != expected.PixelAt(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(hidden.paints, 0);
}

}  // namespace
}  // namespace platform::test
