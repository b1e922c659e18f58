#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/SkinScrollBar.h"
#include "platform/Clock.h"
#include "platform/MessageParams.h"

namespace controls::test {
namespace {

using platform::Point;
using platform::Rect;
using testsupport::Delivery;

constexpr Rect kPlace{200, 10, 230, 134};  // made 12 wide by the skin, 124 long

platform::Bitmap Skin() {
  platform::Bitmap skin(9 * 12, 3 * 12);
  skin.Fill(platform::OpaquePixel(platform::Rgb(90, 90, 90)));
  return skin;
}

class SkinScrollBarTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(bar.Create(page.Handle(), 100, kPlace, true));
    bar.SetBitmap(Skin());
    // 100 pixels of track; page 25 of 0..99 at 38: the thumb covers 50..75 of the bar.
    bar.SetScrollInfo(ScrollState{0, 99, 25, 38});
    testsupport::PumpUntilIdle();
    page.received.clear();
  }
  void TearDown() override {
    bar.Destroy();
    SkinControlFixture::TearDown();
  }
  Point OnBar(int along) const { return Point{kPlace.left + 6, kPlace.top + along}; }
  Delivery Scroll(std::uint32_t code, int position = 0) const {
    return {platform::WM_VSCROLL, platform::PackWords(code, static_cast<std::uint32_t>(position)),
            static_cast<platform::LParam>(bar.Handle())};
  }
  std::vector<Delivery> Scrolls() const { return Received(platform::WM_VSCROLL); }
  void Wait(std::uint64_t ms) {
    clock.Advance(ms);
    testsupport::PumpUntilIdle();
  }

  platform::ManualClock clock;
  CSkinScrollBar bar;
};

TEST_F(SkinScrollBarTest, TheSkinSetsTheThickness) {
  EXPECT_EQ(bar.WindowRect(), (Rect{200, 10, 212, 134}));
}

TEST_F(SkinScrollBarTest, AHeldArrowRepeatsAfterHalfASecondThenEveryTenth) {
  Press(OnBar(118));
  EXPECT_EQ(Scrolls(), (std::vector<Delivery>{Scroll(1)}));
  EXPECT_EQ(bar.PressedPart(), ScrollBarPart::kSecondArrow);
  Wait(499);
  EXPECT_EQ(Scrolls().size(), 1u);
  Wait(1);
  EXPECT_EQ(Scrolls().size(), 2u);
  Wait(100);
  Wait(100);
  EXPECT_EQ(Scrolls().size(), 4u);
  Release(OnBar(118));
  Wait(1000);
  EXPECT_EQ(Scrolls().size(), 4u);
  EXPECT_EQ(bar.PressedPart(), ScrollBarPart::kNone);
}

TEST_F(SkinScrollBarTest, AnArrowStopsRepeatingAtTheEndOfTheRange) {
  bar.SetScrollPos(75);  // the last page
  Press(OnBar(118));
  Wait(500);
  Wait(300);
  EXPECT_EQ(Scrolls(), (std::vector<Delivery>{Scroll(1)}));
  Release(OnBar(118));
}

TEST_F(SkinScrollBarTest, APageAreaRepeatsUntilTheThumbReachesTheCursor) {
  page.onMessage = [this](std::uint32_t message, platform::WParam wParam, platform::LParam) {
    if (message == platform::WM_VSCROLL && platform::LowWord(wParam) == 3) {
      bar.SetScrollPos(std::min(bar.GetScrollPos() + 25, 75));
    }
    return platform::LParam{0};
  };
  Press(OnBar(100));  // below the thumb
  Wait(500);          // 63: the thumb at 75..100, the cursor still below it
  Wait(100);          // 75: the thumb at 87..112, under the cursor
  Wait(500);
  EXPECT_EQ(Scrolls(), (std::vector<Delivery>{Scroll(3), Scroll(3)}));
  Release(OnBar(100));
}

TEST_F(SkinScrollBarTest, DraggingTheThumbTracksAndReleasesWithThePosition) {
  Press(OnBar(60));
  MoveTo(OnBar(61));
  MoveTo(OnBar(90));  // 30 of 75 free pixels: 30 positions on
  Release(OnBar(90));
  EXPECT_EQ(Scrolls(), (std::vector<Delivery>{Scroll(5, 39), Scroll(5, 68), Scroll(4, 68)}));
  EXPECT_EQ(bar.GetScrollPos(), 38) << "the parent moves the position";
}

TEST_F(SkinScrollBarTest, ABarWithNothingToScrollHasNoThumbAndNoPageAreas) {
  bar.SetScrollInfo(ScrollState{0, 10, 11, 0});
  EXPECT_EQ(bar.Layout().thumb, 0);
  Click(OnBar(60));
  EXPECT_TRUE(Scrolls().empty());
  Click(OnBar(3));
  EXPECT_EQ(Scrolls(), (std::vector<Delivery>{Scroll(0)}));
}

TEST_F(SkinScrollBarTest, ThePartUnderTheMouseIsHot) {
  MoveTo(OnBar(3));
  EXPECT_EQ(bar.HotPart(), ScrollBarPart::kFirstArrow);
  MoveTo(OnBar(60));
  EXPECT_EQ(bar.HotPart(), ScrollBarPart::kThumb);
  MoveTo(Point{10, 10});
  EXPECT_EQ(bar.HotPart(), ScrollBarPart::kNone);
}

}  // namespace
}  // namespace controls::test
