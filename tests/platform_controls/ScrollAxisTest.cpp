/*
 * Checks that ScrollAxis keeps its offset within 0..(content − view), pulls it back when the
 * content shrinks, scrolls a range into view by the smallest move, and turns wheel deltas into
 * line moves.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/MessageIds.h"
#include "platform/controls/ScrollAxis.h"

namespace platform {
namespace {

// 300 pixels of content with 100 in view: the offset runs from 0 to 200.
class ScrollAxisTest : public ::testing::Test {
 protected:
  void SetUp() override { m_axis.SetExtent(300, 100); }
  ScrollAxis m_axis;
};

TEST_F(ScrollAxisTest, StaysWithinWhatTheContentLeaves) {
  // Each pair is a wanted offset and the offset actually reached. Asking for 250 stops at 200, and
  // asking for −10 stops at 0.
  const std::pair<int, int> cases[] = {{50, 50}, {250, 200}, {-10, 0}, {200, 200}};
  for (const auto& [wanted, reached] : cases) {
    m_axis.ScrollTo(wanted);
    EXPECT_EQ(m_axis.Offset(), reached) << wanted;
  }
  EXPECT_FALSE(m_axis.ScrollTo(200)) << "staying put is no move";
  // With 250 of content the largest offset is 150, so 200 is pulled back to 150 and SetExtent
  // reports a change.
  EXPECT_TRUE(m_axis.SetExtent(250, 100)) << "shorter content pulls the offset back";
  EXPECT_EQ(m_axis.Offset(), 150);
  EXPECT_TRUE(m_axis.SetExtent(80, 100));
  EXPECT_EQ(m_axis.Offset(), 0) << "content that fits does not scroll";
}

TEST_F(ScrollAxisTest, BringsARangeIntoViewByTheLeastMove) {
  struct Case {
    const char* name;
    int from, top, bottom, expected;
  };
  // Below: bottom 180 minus a view of 100 gives 80. Past the end: bottom 310 would need 210, which
  // is clamped to 200.
  const Case cases[] = {
      {"already in view", 50, 60, 90, 50},
      {"above: its top at the top", 50, 20, 40, 20},
      {"below: its bottom at the bottom", 50, 160, 180, 80},
      {"taller than the view, above: its top", 50, 10, 170, 10},
      {"past the end: as far as it goes", 0, 290, 310, 200},
  };
  for (const Case& c : cases) {
    m_axis.ScrollTo(c.from);
    // ScrollIntoView returns true exactly when the offset moved.
    EXPECT_EQ(m_axis.ScrollIntoView(c.top, c.bottom), c.expected != c.from) << c.name;
    EXPECT_EQ(m_axis.Offset(), c.expected) << c.name;
  }
}

TEST_F(ScrollAxisTest, TheWheelMovesThreeLinesANotch) {
  m_axis.ScrollTo(100);
  // One notch down with a 20-pixel line moves three lines, 100 + 60 = 160.
  EXPECT_TRUE(m_axis.ScrollByWheel(-WHEEL_DELTA, 20));
  EXPECT_EQ(m_axis.Offset(), 160);
  // A positive half notch moves 1.5 lines up, 160 − 30 = 130.
  m_axis.ScrollByWheel(WHEEL_DELTA / 2, 20);
  EXPECT_EQ(m_axis.Offset(), 130) << "half a notch of a smooth wheel";
}

}  // namespace
}  // namespace platform
