/*
 * Tests a vertical ScrollBar 16 wide and 200 long, with range 0..99, page 10 and position 40. It
 * checks the bar's part geometry, the code each part sends to its parent, thumb dragging, and
 * arrow auto-repeat under a manual clock. Clicks use the ControlTest helpers in top-window
 * coordinates, and Codes() reads back the scroll messages the parent logged.
 */
#include "ControlTest.h"
#include "platform/Clock.h"
#include "platform/controls/ScrollBar.h"

namespace platform::test {
namespace {

using testsupport::Delivery;

constexpr Rect kPlace{300, 20, 316, 220};  // 16 wide, 200 long

class ScrollBarTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(bar.Create(Top(), 5, kPlace, WS_VISIBLE | SBS_VERT));
    bar.SetScrollInfo(ScrollInfo{0, 99, 10, 40});
    Settle();
    // Clearing the log keeps messages from creation and setup out of Codes().
    ClearLog();
  }
  void TearDown() override {
    bar.Destroy();
    ControlTest::TearDown();
  }
  // The scroll codes (and positions for the thumb codes) the parent received.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Codes() const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> codes;
    // Horizontal messages are fetched too, so one sent by this vertical bar fails the check
    // instead of being dropped.
    for (const Delivery& d : Received({WM_VSCROLL, WM_HSCROLL})) {
      EXPECT_EQ(d.message, WM_VSCROLL);
      EXPECT_EQ(static_cast<WindowHandle>(d.lParam), bar.Handle());
      // The low word holds the scroll code and the high word the thumb position.
      codes.emplace_back(LowWord(d.wParam), HighWord(d.wParam));
    }
    return codes;
  }
  // Converts a point in the bar's client area to the top window by adding the corner of kPlace.
  Point InBar(Point client) const { return Point{kPlace.left + client.x, kPlace.top + client.y}; }

  ScrollBar bar;
};

TEST_F(ScrollBarTest, GeometryFollowsThePageAndThePosition) {
  const ScrollGeometry g = bar.Geometry();
  EXPECT_EQ(g.firstArrow, (Rect{0, 0, 16, 16}));
  EXPECT_EQ(g.secondArrow, (Rect{0, 184, 16, 200}));
  // Track 168, thumb 168 * 10 / 100 = 16, offset (168 - 16) * 40 / 90 = 67.
  EXPECT_EQ(g.thumb, (Rect{0, 16 + 67, 16, 16 + 67 + 16}));
  // The highest position is max − page + 1 = 99 − 10 + 1 = 90.
  EXPECT_EQ(bar.MaxPosition(), 90);
  // A page of 10 covers the whole range 0..9, so there is no thumb and position 3 is pulled back
  // to 0.
  bar.SetScrollInfo(ScrollInfo{0, 9, 10, 3});
  EXPECT_TRUE(bar.Geometry().thumb.IsEmpty());
  EXPECT_EQ(bar.GetScrollPos(), 0);
}

TEST_F(ScrollBarTest, EachPartSendsItsCodeThenEndScroll) {
  const struct {
    Point at;
    std::uint32_t code;
  } cases[] = {
      {{8, 4}, SB_LINEUP},
      {{8, 30}, SB_PAGEUP},
      {{8, 150}, SB_PAGEDOWN},
      {{8, 195}, SB_LINEDOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ClearLog();
    Click(InBar(c.at));
    EXPECT_EQ(Codes(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{c.code, 0},
                                                                             {SB_ENDSCROLL, 0}}));
  }
}

TEST_F(ScrollBarTest, AHorizontalBarSendsHorizontalScrolls) {
  ScrollBar across;
  ASSERT_TRUE(across.Create(Top(), 6, Rect{20, 250, 220, 266}, WS_VISIBLE | SBS_HORZ));
  across.SetScrollInfo(ScrollInfo{0, 9, 2, 0});
  // The point is 5 pixels from the horizontal bar's right end.
  Click(Point{215, 258});
  const std::vector<Delivery> sent = Received({WM_HSCROLL});
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (Delivery{WM_HSCROLL, SB_LINERIGHT, static_cast<LParam>(across.Handle())}));
  EXPECT_EQ(LowWord(sent[1].wParam), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
  const Rect thumb = bar.Geometry().thumb;
  const Point grab{8, thumb.top + 4};
  Press(InBar(grab));
  EXPECT_TRUE(bar.IsDragging());
  // 152 pixels of room for 90 positions: 76 pixels down is 45 positions.
  MoveTo(InBar(Point{8, grab.y + 76}));
  // 40 + 45 = 85.
  EXPECT_EQ(bar.ThumbPosition(), 85);
  MoveTo(InBar(Point{8, grab.y + 500}));  // held far below: the last position
  Release(InBar(Point{8, grab.y + 500}));
  // Each move that changes the position sends one THUMBTRACK. The release reports the last tracked
  // position with THUMBPOSITION.
  EXPECT_EQ(
      Codes(),
      (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
          {SB_THUMBTRACK, 85}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}}));
  EXPECT_FALSE(bar.IsDragging());
  EXPECT_EQ(bar.GetScrollPos(), 40);  // the parent moves it, not the bar
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsUntilTheEndOfTheRange) {
  ManualClock clock;
  // The parent scrolls as asked, so the repeat stops at the end of the range.
  parent.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message == WM_VSCROLL && LowWord(wParam) == SB_LINEUP)
      bar.SetScrollPos(bar.GetScrollPos() - 1);
    return 0;
  };
  bar.SetScrollPos(3);
  Press(InBar(Point{8, 4}));
  // The press sends its first LINEUP at once, so the handler moves 3 to 2.
  EXPECT_EQ(bar.GetScrollPos(), 2);
  clock.Advance(ScrollBar::kRepeatDelayMs - 1);
  Settle();
  EXPECT_EQ(bar.GetScrollPos(), 2);
  clock.Advance(1);
  Settle();
  EXPECT_EQ(bar.GetScrollPos(), 1);
  // The delay moved 2 to 1 and the first interval moves 1 to 0. The next two intervals send
  // nothing because the position sits at the minimum, which gives only four codes in total.
  for (int i = 0; i < 3; ++i) {
    clock.Advance(ScrollBar::kRepeatIntervalMs);
    Settle();
  }
  EXPECT_EQ(bar.GetScrollPos(), 0);
  Release(InBar(Point{8, 4}));
  parent.onMessage = nullptr;
  const auto codes = Codes();
  EXPECT_EQ(codes.size(), 4u);  // three lines up, then the end
  EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
  // Stopping fails because the release already ended the repeat timer.
  EXPECT_FALSE(StopTimer(bar.Handle(), ScrollBar::kRepeatTimer));
}

}  // namespace
}  // namespace platform::test
