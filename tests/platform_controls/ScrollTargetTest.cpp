/*
 * Table test of ScrollTarget, which turns a scroll code, a thumb position, a ScrollInfo and a line
 * step into the position asked for, or nullopt when the code moves nothing.
 */
#include <gtest/gtest.h>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ScrollTarget.h"
#include "tests/support/CaseName.h"

namespace platform {
namespace {

struct TargetCase {
  const char* name;
  std::uint32_t code;
  std::optional<int> expected;
};

// A range of 10..90 with a page of 20, at 50, moving 7 a line, the thumb dragged to 33.
class ScrollTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ScrollTargetTest, MovesAsTheCodeAsks) {
  const TargetCase& c = GetParam();
  // From position 50: a line is ±7, a page is ±20, thumb codes take 33, and top and bottom take
  // the range ends 10 and 90.
  EXPECT_EQ(ScrollTarget(c.code, 33, ScrollInfo{10, 90, 20, 50}, 7), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ScrollTargetTest,
    ::testing::Values(TargetCase{"LineUp", SB_LINEUP, 43}, TargetCase{"LineDown", SB_LINEDOWN, 57},
                      TargetCase{"PageUp", SB_PAGEUP, 30}, TargetCase{"PageDown", SB_PAGEDOWN, 70},
                      TargetCase{"ThumbTrack", SB_THUMBTRACK, 33},
                      TargetCase{"ThumbPosition", SB_THUMBPOSITION, 33},
                      TargetCase{"TopIsTheMinimum", SB_TOP, 10},
                      TargetCase{"BottomIsTheMaximum", SB_BOTTOM, 90},
                      TargetCase{"EndScrollMovesNothing", SB_ENDSCROLL, std::nullopt}),
    testsupport::CaseNamedBy<&TargetCase::name>());

TEST(ScrollTargetTest, IsNotClampedToTheRange) {
  // Paging up from 10 by a page of 40 gives −30, which stays below the minimum 0 (the line step is
  // left at its default).
  EXPECT_EQ(ScrollTarget(SB_PAGEUP, 0, ScrollInfo{0, 99, 40, 10}), -30);
}

}  // namespace
}  // namespace platform
