/*
 * Tests CSkinScrollWnd, which wraps a control placed in its LIMIT child. Attaching stands a
 * skinned bar where the control's own bar is clipped away and keeps both scroll positions in step
 * in either direction. The control's messages still reach the page, and detaching gives the
 * control its own bars back.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/SkinScrollWnd.h"
#include "controls/XListCtrlEx.h"
#include "platform/Clock.h"

namespace controls::test {
namespace {

using platform::Point;
using platform::Rect;
using testsupport::Delivery;

constexpr Rect kPlace{10, 10, 250, 160};  // 240 x 150

platform::Bitmap Skin() {
  platform::Bitmap skin(9 * 12, 3 * 12);
  skin.Fill(platform::OpaquePixel(platform::Rgb(90, 90, 90)));
  return skin;
}

// A control with a standard vertical bar of its own whose range the test sets.
class Scrolled : public platform::Control {
 public:
  ~Scrolled() override { Destroy(); }
  platform::ScrollBar bar;

 protected:
  bool OnCreate() override {
    const Rect all = ClientRect();
    // The standard bar sits 1 pixel inside the right, top and bottom edges and is 12 wide.
    return bar.Create(Handle(), 1, Rect{all.right - 13, 1, all.right - 1, all.bottom - 1},
                      platform::WS_VISIBLE | platform::SBS_VERT);
  }
};

class SkinScrollWndTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(frame.Create(page.Handle(), 4113, kPlace, platform::WS_VISIBLE));
  }
  void TearDown() override {
    frame.Destroy();
    SkinControlFixture::TearDown();
  }
  void FillList() {
    // The list is created in the frame's LIMIT child at the full 240 by 150 before it is attached.
    ASSERT_TRUE(list.Create(frame.Limit(), 4113, Rect{0, 0, 240, 150}, platform::WS_VISIBLE));
    list.InsertColumn(0, u"Profile", 200);
    for (int i = 0; i < 20; ++i) list.InsertItem(i, u"Profile");
    ASSERT_TRUE(frame.Attach(list, Skin()));
    testsupport::PumpUntilIdle();
  }
  // A point on the skinned vertical bar, `along` pixels from its top.
  Point OnBar(int along) const { return Point{kPlace.left + 234, kPlace.top + along}; }

  // Tests advance this clock by kSyncMs to let the frame's sync timer run.
  platform::ManualClock clock;
  CSkinScrollWnd frame;
  CXListCtrlEx list;
};

TEST_F(SkinScrollWndTest, TheSkinnedBarStandsWhereTheListsOwnBarIsClippedAway) {
  FillList();
  CSkinScrollBar& bar = frame.VerticalBar();
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_FALSE(frame.HorizontalBar().IsVisible());
  // The 12-wide skinned bar fills the frame's right edge, 228..240.
  EXPECT_EQ(bar.WindowRect(), (Rect{228, 0, 240, 150}));
  EXPECT_EQ(list.WindowRect(), (Rect{-1, -1, 241, 151})) << "its own bar and frame outside";
  EXPECT_EQ(platform::FindChildWindow(frame.Handle(), u"LIMIT"), frame.Limit());
  EXPECT_TRUE(bar.IsEnabled());
  // The range is counted in pixels: twenty rows give 0..20 * row height - 1.
  EXPECT_EQ(bar.GetScrollInfo().maximum, 20 * list.GetRowHeight() - 1);
}

TEST_F(SkinScrollWndTest, TheSkinnedBarScrollsTheListAndFollowsIt) {
  FillList();
  Click(OnBar(145));  // the second arrow
  // One arrow click scrolls one row, and the bar shows the list's new position.
  EXPECT_EQ(list.ScrollY(), list.GetRowHeight());
  EXPECT_EQ(frame.VerticalBar().GetScrollPos(), list.GetRowHeight());

  // Pressing 3 pixels below the thumb's current top lands on the thumb wherever the arrow click
  // left it.
  const int thumb = frame.VerticalBar().Geometry().thumb.top + 3;
  Press(OnBar(thumb));
  MoveTo(OnBar(thumb + 20));
  EXPECT_GT(list.ScrollY(), list.GetRowHeight()) << "the list follows the dragged thumb";
  Release(OnBar(thumb + 20));
  EXPECT_EQ(list.ScrollY(), frame.VerticalBar().GetScrollPos());

  list.EnsureVisible(0);  // the list scrolls by itself; the timer catches up
  clock.Advance(CSkinScrollWnd::kSyncMs);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(frame.VerticalBar().GetScrollPos(), 0);
}

TEST_F(SkinScrollWndTest, TheListsOwnMessagesReachThePage) {
  FillList();
  // Two clicks on the same row make one double-click notification, which passes from the list
  // through the frame to the page.
  Click(Point{kPlace.left + 50, kPlace.top + 45});
  Click(Point{kPlace.left + 50, kPlace.top + 45});
  EXPECT_EQ(Received(CXListCtrlEx::kDoubleClick),
            (std::vector<Delivery>{{CXListCtrlEx::kDoubleClick, 0, 0}}));
}

TEST_F(SkinScrollWndTest, ABarWhosePageCoversItsRangeIsDisabledAndHasNoThumb) {
  Scrolled control;
  ASSERT_TRUE(control.Create(frame.Limit(), 1, Rect{0, 0, 240, 150}, platform::WS_VISIBLE));
  control.bar.SetScrollInfo(platform::ScrollInfo{0, 10, 20, 0});
  ASSERT_TRUE(frame.Attach(control, Skin()));
  EXPECT_TRUE(frame.VerticalBar().IsVisible());
  EXPECT_FALSE(frame.VerticalBar().IsEnabled());
  EXPECT_TRUE(frame.VerticalBar().Geometry().thumb.IsEmpty());
  control.bar.SetScrollInfo(platform::ScrollInfo{0, 100, 20, 0});
  // The new range reaches the skinned bar through the sync tick.
  clock.Advance(CSkinScrollWnd::kSyncMs);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(frame.VerticalBar().IsEnabled());
  // Detaches while control, a local of the test body, still exists.
  frame.Detach();
}

TEST_F(SkinScrollWndTest, DetachingGivesTheListItsOwnBarsBack) {
  FillList();
  frame.Detach();
  EXPECT_FALSE(frame.VerticalBar().IsVisible());
  // The list is back at its own rectangle, no longer stretched past the frame.
  EXPECT_EQ(list.WindowRect(), (Rect{0, 0, 240, 150}));
  EXPECT_FALSE(frame.IsAttached());
}

}  // namespace
}  // namespace controls::test
