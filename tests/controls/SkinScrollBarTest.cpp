/*
 * Tests the skinned vertical scroll bar on the headless page. The skin's 12-pixel cells set its
 * width and arrow length. A thumb drag is followed through the pressed-row colour on screen and
 * through the WM_VSCROLL messages the page receives.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/SkinScrollBar.h"
#include "platform/MessageParams.h"

namespace controls::test {
namespace {

using platform::Point;
using platform::Rect;
using platform::ScrollPart;
using testsupport::Delivery;

constexpr Rect kPlace{200, 10, 230, 134};  // made 12 wide by the skin, 124 long
constexpr platform::ColorRef kNormal = platform::Rgb(90, 90, 90);
constexpr platform::ColorRef kPressed = platform::Rgb(0, 200, 180);

// Every cell of the normal and hover rows grey, the pressed row in the accent.
platform::Bitmap Skin() {
  platform::Bitmap skin(9 * 12, 3 * 12);
  skin.Fill(platform::OpaquePixel(kNormal));
  // Rows 24..35 are the third cell row, the pressed state.
  for (int y = 24; y < 36; ++y) {
    for (int x = 0; x < skin.Width(); ++x) skin.Row(y)[x] = platform::OpaquePixel(kPressed);
  }
  skin.MarkDirty();
  return skin;
}

class SkinScrollBarTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(bar.Create(page.Handle(), 100, kPlace, platform::WS_VISIBLE | platform::SBS_VERT));
    bar.SetBitmap(Skin());
    // 100 pixels of track; page 25 of 0..99 at 38: the thumb covers 50..75 of the bar.
    bar.SetScrollInfo(platform::ScrollInfo{0, 99, 25, 38});
    testsupport::PumpUntilIdle();
    page.received.clear();
  }
  void TearDown() override {
    bar.Destroy();
    SkinControlFixture::TearDown();
  }
  // x kPlace.left + 6 is the middle of the 12-wide bar.
  Point OnBar(int along) const { return Point{kPlace.left + 6, kPlace.top + along}; }
  Delivery Scroll(std::uint32_t code, int position = 0) const {
    return {platform::WM_VSCROLL, platform::PackWords(code, static_cast<std::uint32_t>(position)),
            static_cast<platform::LParam>(bar.Handle())};
  }
  std::vector<Delivery> Scrolls() const { return Received(platform::WM_VSCROLL); }

  CSkinScrollBar bar;
};

TEST_F(SkinScrollBarTest, TheSkinSetsTheThicknessAndTheArrowLength) {
  EXPECT_EQ(bar.WindowRect(), (Rect{200, 10, 212, 134}));
  const platform::ScrollGeometry parts = bar.Geometry();
  EXPECT_EQ(parts.firstArrow, (Rect{0, 0, 12, 12}));
  EXPECT_EQ(parts.thumb, (Rect{0, 50, 12, 75}));
  bar.SetScrollInfo(platform::ScrollInfo{0, 9999, 10, 0});
  // A range of 0..9999 with a page of 10 would give a thumb of a tenth of a pixel, so the skin's
  // 12 is the floor.
  EXPECT_EQ(bar.Geometry().thumb.Height(), 12) << "thumbs are at least 12 long";
}

TEST_F(SkinScrollBarTest, DraggingTheThumbTracksInThePressedRowAndReleasesWithThePosition) {
  Press(OnBar(60));
  MoveTo(OnBar(61));
  MoveTo(OnBar(90));  // 30 of 75 free pixels: 30 positions on
  EXPECT_EQ(At(kPlace.left + 6, kPlace.top + 85), kPressed) << "the thumb, dragged to 80..105";
  Release(OnBar(90));
  // Positions 0..75 share the 75 free pixels, one per pixel here. The move to 61 gives 38 + 1 = 39
  // and the move to 90 gives 38 + 30 = 68; the release repeats 68 and ends the scroll.
  EXPECT_EQ(Scrolls(),
            (std::vector<Delivery>{
                Scroll(platform::SB_THUMBTRACK, 39), Scroll(platform::SB_THUMBTRACK, 68),
                Scroll(platform::SB_THUMBPOSITION, 68), Scroll(platform::SB_ENDSCROLL)}));
  EXPECT_EQ(bar.GetScrollPos(), 38) << "the parent moves the position";
  EXPECT_EQ(At(kPlace.left + 6, kPlace.top + 85), kNormal);
}

TEST_F(SkinScrollBarTest, ABarWithNothingToScrollHasNoThumb) {
  // A page of 11 covers all eleven values of 0..10.
  bar.SetScrollInfo(platform::ScrollInfo{0, 10, 11, 0});
  EXPECT_TRUE(bar.Geometry().thumb.IsEmpty());
  bar.SetEnabled(false);
  // Pixel 3 is on the first arrow, and a disabled bar posts nothing for it.
  Click(OnBar(3));
  EXPECT_TRUE(Scrolls().empty());
}

TEST_F(SkinScrollBarTest, ThePartUnderTheMouseIsHot) {
  MoveTo(OnBar(3));
  EXPECT_EQ(bar.HotPart(), ScrollPart::kFirstArrow);
  MoveTo(OnBar(60));
  EXPECT_EQ(bar.HotPart(), ScrollPart::kThumb);
  // (10, 10) is far outside the bar, so no part stays hot.
  MoveTo(Point{10, 10});
  EXPECT_EQ(bar.HotPart(), ScrollPart::kNone);
}

}  // namespace
}  // namespace controls::test
