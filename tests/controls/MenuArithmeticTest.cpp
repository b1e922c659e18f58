/*
 * Checks the arithmetic behind the bitmap menu without any windows: where the rows, header, footer
 * and scroll bar go, the scroll offset for each scroll code, slice-based stretching of skin
 * images, the rewriting of submenu notices and the length cap on item text. Each function is
 * called directly with small inputs. The expected results are worked out by hand in the comments
 * below.
 */
#include <gtest/gtest.h>

#include "controls/MenuLayout.h"
#include "controls/MenuNotification.h"
#include "controls/SliceStretch.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlMessages.h"
#include "tests/support/CaseName.h"

namespace controls {
namespace {

using platform::Rect;

// Twelve items against eight rows over a 200 by 32 image, the layout the scroll tests share.
MenuMeasures TwelveItemsRoomForEight() {
  MenuMeasures measures;
  measures.image = {200, 32};
  measures.itemCount = 12;
  measures.maxRows = 8;
  return measures;
}

TEST(MenuLayoutTest, MoreItemsThanRowsShowTheScrollBarAndNarrowTheRows) {
  MenuMeasures measures = TwelveItemsRoomForEight();
  const MenuLayout scrolled = LayOutMenu(measures);
  EXPECT_EQ(scrolled.visibleRows, 8);
  EXPECT_TRUE(scrolled.scrollBarShown);
  // 256 is eight rows of 32 pixels; the bar takes the rightmost 12 pixels, from 188 to 200.
  EXPECT_EQ(scrolled.window, (platform::Size{200, 256}));
  EXPECT_EQ(scrolled.scrollBar, (Rect{188, 0, 200, 256}));
  measures.itemCount = 8;
  const MenuLayout fitting = LayOutMenu(measures);
  EXPECT_FALSE(fitting.scrollBarShown);
  // Without the bar, each row regains exactly the bar's width.
  EXPECT_EQ(fitting.Row(0).Width() - scrolled.Row(0).Width(), kMenuScrollBarWidth);
}

TEST(MenuLayoutTest, MarginsHeaderAndFooterFrameTheRows) {
  MenuMeasures measures;
  measures.image = {100, 20};
  measures.rowHeight = 24;
  measures.sideMargin = 3;
  measures.topMargin = 5;
  measures.headerHeight = 10;
  measures.footerHeight = 12;
  measures.itemCount = 2;
  const MenuLayout layout = LayOutMenu(measures);
  // Height 80 is two 24-pixel rows, the 5-pixel margin above and below, the 10-pixel header and
  // the 12-pixel footer.
  EXPECT_EQ(layout.window, (platform::Size{100, 2 * 24 + 2 * 5 + 10 + 12}));
  // Everything is inset 3 pixels at each side and stacks down from y = 5: header 5 to 15, rows 15
  // to 39 and 39 to 63, footer 63 to 75.
  EXPECT_EQ(layout.header, (Rect{3, 5, 97, 15}));
  EXPECT_EQ(layout.Row(0), (Rect{3, 15, 97, 39}));
  EXPECT_EQ(layout.Row(1), (Rect{3, 39, 97, 63}));
  EXPECT_EQ(layout.footer, (Rect{3, 63, 97, 75}));
}

struct ScrollCase {
  const char* name;
  std::uint32_t code;
  int thumb;
  int offset;
  int expected;
};

class ScrollOffsetTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollOffsetTest, MovesWithinTheItems) {
  const ScrollCase& c = GetParam();
  // Twelve items and eight rows allow offsets 0 to 4, so every result falls in that range.
  EXPECT_EQ(ScrollOffsetAfter(c.code, c.thumb, c.offset, 12, 8), c.expected);
}

// PageDown from 0 would reach 8 and stops at 4, PageUp from 3 stops at 0, and thumb position 11
// stops at 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScrollOffsetTest,
    ::testing::Values(ScrollCase{"LineDown", platform::SB_LINEDOWN, 0, 1, 2},
                      ScrollCase{"LineDownStopsAtTheLastPage", platform::SB_LINEDOWN, 0, 4, 4},
                      ScrollCase{"LineUpStopsAtTheTop", platform::SB_LINEUP, 0, 0, 0},
                      ScrollCase{"PageDown", platform::SB_PAGEDOWN, 0, 0, 4},
                      ScrollCase{"PageUp", platform::SB_PAGEUP, 0, 3, 0},
                      ScrollCase{"Thumb", platform::SB_THUMBTRACK, 3, 0, 3},
                      ScrollCase{"ThumbBeyondTheEnd", platform::SB_THUMBPOSITION, 11, 0, 4},
                      ScrollCase{"Top", platform::SB_TOP, 0, 3, 0},
                      ScrollCase{"BottomShowsTheLastEight", platform::SB_BOTTOM, 0, 0, 4},
                      ScrollCase{"EndScrollKeepsTheOffset", platform::SB_ENDSCROLL, 0, 2, 2}),
    testsupport::CaseNamedBy<&ScrollCase::name>());

TEST(SliceStretchTest, TallerRepeatsTheMiddleAndKeepsTheEdges) {
  platform::Bitmap image(1, 6);
  // Each row's low byte holds its index 0 to 5, so the stretched column reads as a sequence of
  // source rows.
  for (int y = 0; y < 6; ++y) image.Row(y)[0] = 0xFF000000u | static_cast<std::uint32_t>(y);
  image.MarkDirty();
  const auto column = [](const platform::Bitmap& bitmap) {
    bitmap.Flush();
    std::vector<std::uint32_t> values;
    for (int y = 0; y < bitmap.Height(); ++y) values.push_back(bitmap.PixelAt(0, y) & 0xFF);
    return values;
  };
  // With slice 1, the first and last rows appear once and rows 1 to 4 repeat to fill 11: 0, then 1
  // 2 3 4 1 2 3 4 1, then 5.
  EXPECT_EQ(column(StretchBySlices(image, 11, 1)),
            (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 5}));
  EXPECT_EQ(column(StretchBySlices(image, 4, 1)), (std::vector<std::uint32_t>{0, 1, 4, 5}));
  // Slice 0 keeps no edges and tiles the whole image.
  EXPECT_EQ(column(StretchBySlices(image, 12, 0)),
            (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(StretchBySlices(platform::Bitmap(), 10, 1).IsEmpty());
}

TEST(MenuNotificationTest, ParentNamesItsItemAndSwapsTheWords) {
  std::vector<BMPMENUINFO> parentItems(3);
  parentItems[0].id = 70;
  parentItems[2].id = 72;
  // Row 4 of the submenu of the parent's item 2 chose the item with id 9.
  const MenuNotice fromSubmenu{kMenuItemNotification, platform::PackWords(2, 4),
                               static_cast<platform::LParam>(platform::PackWords(0, 9))};
  // Low word 2 picks parent item 72; the two words of wParam swap to (4, 2), and lParam becomes
  // (9, 72).
  const MenuNotice passedOn = RewriteSubmenuNotice(fromSubmenu, parentItems);
  EXPECT_EQ(passedOn, (MenuNotice{kMenuItemNotification, platform::PackWords(4, 2),
                                  static_cast<platform::LParam>(platform::PackWords(9, 72))}));
  // Already rewritten by a deeper menu, or an index the parent does not have: unchanged.
  EXPECT_EQ(RewriteSubmenuNotice(passedOn, parentItems), passedOn);
  // A low word of 7 is beyond the three parent items.
  const MenuNotice stray{kMenuItemNotification, platform::PackWords(7, 0), 0};
  EXPECT_EQ(RewriteSubmenuNotice(stray, parentItems), stray);
}

TEST(BmpMenuInfoTest, TextIsCutToItsUnits) {
  BMPMENUINFO item;
  item.SetText(std::u16string(300, u'x'));
  // A 300-unit text is cut to one unit fewer than kTextUnits.
  EXPECT_EQ(item.Text().size(), BMPMENUINFO::kTextUnits - 1);
  item.SetText(u"Short");
  EXPECT_EQ(item.Text(), u"Short");
}

}  // namespace
}  // namespace controls
