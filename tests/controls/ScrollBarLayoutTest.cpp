#include <gtest/gtest.h>

#include "controls/ScrollBarLayout.h"

namespace controls {
namespace {

// A vertical bar 12 thick: 12-pixel arrows around the track.
TEST(ScrollBarLayoutTest, ThumbLengthAndOffsetFollowPageAndPosition) {
  const struct {
    int length;
    ScrollState state;
    int arrow, track, thumb, thumbOffset;
  } cases[] = {
      {124, {0, 99, 25, 0}, 12, 100, 25, 0},
      {124, {0, 99, 25, 75}, 12, 100, 25, 75},   // the last page: the thumb at the end
      {124, {0, 99, 25, 38}, 12, 100, 25, 38},   // 75 * 38 / 75
      {124, {0, 999, 10, 0}, 12, 100, 12, 0},    // never shorter than 12
      {124, {0, 99, 25, 500}, 12, 100, 25, 75},  // a position past the end stays at the end
      {20, {0, 99, 25, 0}, 10, 0, 0, 0},         // shorter than two arrows: no track
      {35, {0, 99, 25, 0}, 12, 11, 0, 0},        // a track too short for a thumb
      {124, {0, 10, 11, 0}, 12, 100, 0, 0},      // the page covers everything: no thumb
      {124, {0, 10, 10, 0}, 12, 100, 90, 0},     // one step to go
      {124, {0, 10, 10, 1}, 12, 100, 90, 10},
  };
  for (const auto& c : cases) {
    const ScrollBarLayout layout = ScrollBarLayout::Compute(c.length, 12, c.state);
    SCOPED_TRACE(testing::Message() << "length " << c.length << " page " << c.state.page
                                    << " position " << c.state.position);
    EXPECT_EQ(layout.arrow, c.arrow);
    EXPECT_EQ(layout.track, c.track);
    EXPECT_EQ(layout.thumb, c.thumb);
    EXPECT_EQ(layout.thumbOffset, c.thumbOffset);
  }
}

TEST(ScrollBarLayoutTest, HitTestRunsFromTheFirstArrowToTheSecond) {
  const ScrollBarLayout layout = ScrollBarLayout::Compute(124, 12, ScrollState{0, 99, 25, 38});
  // Thumb from 12 + 38 = 50 to 75.
  const struct {
    int along;
    ScrollBarPart part;
  } cases[] = {
      {-1, ScrollBarPart::kNone},         {0, ScrollBarPart::kFirstArrow},
      {11, ScrollBarPart::kFirstArrow},   {12, ScrollBarPart::kPageUp},
      {49, ScrollBarPart::kPageUp},       {50, ScrollBarPart::kThumb},
      {74, ScrollBarPart::kThumb},        {75, ScrollBarPart::kPageDown},
      {111, ScrollBarPart::kPageDown},    {112, ScrollBarPart::kSecondArrow},
      {123, ScrollBarPart::kSecondArrow}, {124, ScrollBarPart::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(layout.HitTest(c.along), c.part) << c.along;
  const ScrollBarLayout still = ScrollBarLayout::Compute(124, 12, ScrollState{0, 10, 20, 0});
  EXPECT_EQ(still.HitTest(60), ScrollBarPart::kNone) << "no page areas without a thumb";
}

TEST(ScrollBarLayoutTest, DraggingMovesByTheRangeOverTheFreeTrack) {
  const ScrollState state{0, 99, 25, 10};
  const ScrollBarLayout layout = ScrollBarLayout::Compute(124, 12, state);  // 75 px free
  EXPECT_EQ(layout.DraggedPosition(state, 10, 0), 10);
  EXPECT_EQ(layout.DraggedPosition(state, 10, 30), 40);
  EXPECT_EQ(layout.DraggedPosition(state, 10, -30), 0);
  EXPECT_EQ(layout.DraggedPosition(state, 10, 1000), 75);
}

}  // namespace
}  // namespace controls
