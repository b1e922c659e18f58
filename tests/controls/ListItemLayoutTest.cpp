/*
 * Checks the pure layout of a list row and the colour-edit character filter, with no window
 * involved. ListItemLayout::Compute takes the row rectangle, its text, its item data, the margin
 * switch and a final width argument. It returns where the icon goes and where one or two text
 * columns go.
 */
#include <gtest/gtest.h>

#include "controls/ColourEditFilter.h"
#include "controls/ListItemLayout.h"

namespace controls {
namespace {

using platform::Rect;

constexpr Rect kItem{0, 40, 392, 60};

TEST(ListItemLayoutTest, IconItemsShowTheirTextInTwoColumns) {
  // "%-20s%20s" of a key press and its delay.
  const std::u16string line = u"Left Shift                         50 ms";
  ASSERT_EQ(line.size(), 40u);
  // Each column is 140 pixels wide, 20 times the last argument 7, matching the 20-character
  // fields.
  const ListItemLayout layout = ListItemLayout::Compute(kItem, line, 4014, false, 7);
  EXPECT_TRUE(layout.drawIcon);
  // The 25 by 16 icon place starts 5 pixels in, at the top of the row.
  EXPECT_EQ(layout.icon, (Rect{5, 40, 30, 56}));
  ASSERT_TRUE(layout.twoColumns);
  EXPECT_EQ(layout.first, u"Left Shift");
  EXPECT_EQ(layout.firstRect, (Rect{33, 40, 173, 60}));  // after the icon's width and 8 pixels
  EXPECT_EQ(layout.second, u"50 ms");
  EXPECT_EQ(layout.secondRect, (Rect{231, 40, 371, 60}));  // 58 pixels further
}

TEST(ListItemLayoutTest, DataOneKeepsTheIconsPlaceEmpty) {
  const ListItemLayout layout = ListItemLayout::Compute(kItem, u"Relative X:12", 1, false, 7);
  EXPECT_FALSE(layout.drawIcon);
  EXPECT_EQ(layout.firstRect.left, 33);
  EXPECT_EQ(layout.first, u"Relative X:12");
  EXPECT_EQ(layout.second, u"");
}

TEST(ListItemLayoutTest, PlainItemsStartEightPixelsInUnlessTheMarginIsOff) {
  const struct {
    std::uintptr_t data;
    bool noMargin;
    int textLeft;
  } cases[] = {{0, false, 8}, {0, true, 0}, {4015, false, 33}, {4015, true, 25}};
  for (const auto& c : cases) {
    const ListItemLayout layout = ListItemLayout::Compute(kItem, u"Macro 1", c.data, c.noMargin, 7);
    EXPECT_EQ(layout.firstRect.left, c.textLeft) << c.data << " " << c.noMargin;
    EXPECT_EQ(layout.twoColumns, c.data != 0);
  }
}

TEST(ColourEditFilterTest, RefusesDotsSlashesAndASecondMinus) {
  const struct {
    std::u16string_view text;
    char32_t typed;
    bool accepted;
  } cases[] = {
      {u"12", U'.', false}, {u"", U'/', false}, {u"12", U'-', true}, {u"-12", U'-', false},
      {u"12", U'3', true},  {u"", U'\b', true}, {u"1-", U'4', true},
  };
  for (const auto& c : cases) {
    // The failure message prints the length of the preceding text rather than the text itself.
    EXPECT_EQ(ColourEditAccepts(c.text, c.typed), c.accepted)
        << static_cast<int>(c.typed) << " after \"" << c.text.size() << " characters\"";
  }
}

}  // namespace
}  // namespace controls
