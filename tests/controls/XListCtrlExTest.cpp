/*
 * Drives a skinned list control through the fixture's simulated mouse input and screen reads, and
 * checks what it posts to its parent page, how it paints rows and when it starts a drag. SetUp
 * hooks the page's message handler so that LVN_BEGINDRAG item numbers are recorded in drags before
 * every message is passed on. It then builds a two-column, three-row list with a known colour set
 * and clears what the page received during construction. Double clicks and drag starts are timed
 * by the ManualClock member, which tests advance by hand.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/XListCtrlEx.h"
#include "platform/Clock.h"

namespace controls::test {
namespace {

using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using testsupport::Delivery;

constexpr Rect kPlace{10, 10, 300, 200};
constexpr ColorRef kGround = Rgb(14, 16, 20);
constexpr ColorRef kLit = Rgb(23, 121, 111);

class XListCtrlExTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    page.onMessage = [this](std::uint32_t message, platform::WParam wParam,
                            platform::LParam lParam) -> platform::LParam {
      if (message == platform::WM_NOTIFY) {
        const auto* header = reinterpret_cast<const platform::NotifyHeader*>(lParam);
        if (header->code == platform::LVN_BEGINDRAG)
          drags.push_back(reinterpret_cast<const platform::ListViewNotify*>(lParam)->item);
      }
      // Every message still goes to the page's own WindowProc, so the hook only observes and the
      // page keeps its usual handling.
      return page.Window::WindowProc(message, wParam, lParam);
    };
    ASSERT_TRUE(list.Create(page.Handle(), 4113, kPlace, platform::WS_VISIBLE));
    list.InsertColumn(0, u"Profile", 180);
    list.InsertColumn(1, u"Slot", 80);
    // The tests read the first colour back as the row ground and the third as the selection
    // highlight.
    list.SetColors({kGround, Rgb(230, 230, 230), kLit, Rgb(255, 255, 255), Rgb(128, 128, 128)});
    for (const char16_t* name : {u"Profile 1", u"Profile 2", u"Profile 3"}) {
      list.InsertItem(list.GetItemCount(), name);
    }
    // Creation and insertion messages are pumped out before received is cleared, so each test sees
    // only what its own input causes.
    testsupport::PumpUntilIdle();
    page.received.clear();
  }
  void TearDown() override {
    list.Destroy();
    SkinControlFixture::TearDown();
  }
  // A point of a row's cell; rows start below the header.
  Point Cell(int row, int column) const {
    const Rect cell = list.GetSubItemRect(row, column);
    // x lands 150 pixels into a column-0 cell or 50 into a column-1 cell, both inside the 180 and
    // 80 pixel widths, and y lands 5 pixels below the cell top, all shifted by kPlace. For column
    // 1: 10 + cell.left + 50.
    return Point{kPlace.left + cell.left + 150 - column * 100, kPlace.top + cell.top + 5};
  }

  platform::ManualClock clock;
  CXListCtrlEx list;
  std::vector<int> drags;
};

TEST_F(XListCtrlExTest, ADoubleClickPostsTheRowUnderTheMouse) {
  // Two clicks on one cell with no clock advance between them count as a double click, delivered
  // as the pair {1, 0} for row 1, column 0.
  Click(Cell(1, 0));
  Click(Cell(1, 0));
  EXPECT_EQ(Received(CXListCtrlEx::kDoubleClick),
            (std::vector<Delivery>{{CXListCtrlEx::kDoubleClick, 1, 0}}));
}

TEST_F(XListCtrlExTest, AClickPostsItsCellOrMinusOneOffTheRows) {
  Click(Cell(2, 1));
  MoveTo(Point{0, 0});
  clock.Advance(1000);  // no double click
  // kPlace.bottom - 5 is 195 on the page: inside the list but below the three rows, so both
  // delivered values are -1.
  Click(Point{kPlace.left + 50, kPlace.bottom - 5});
  EXPECT_EQ(Received(CXListCtrlEx::kClick),
            (std::vector<Delivery>{{CXListCtrlEx::kClick, 1, 2},
                                   {CXListCtrlEx::kClick, static_cast<platform::WParam>(-1), -1}}));
}

TEST_F(XListCtrlExTest, RowsShowTheirOwnColoursAndTheSelection) {
  list.SetItemColors(0, Rgb(0, 0, 0), Rgb(200, 180, 0));
  const Point first = Cell(0, 0);
  // Probing 20 pixels right of the Cell point stays inside column 0 of that row.
  EXPECT_EQ(At(first.x + 20, first.y), Rgb(200, 180, 0));
  list.SetItemState(1, platform::LVIS_SELECTED, platform::LVIS_SELECTED);
  const Point second = Cell(1, 0);
  EXPECT_EQ(At(second.x + 20, second.y), kLit);
  EXPECT_EQ(At(Cell(2, 0).x + 20, Cell(2, 0).y), kGround);
}

TEST_F(XListCtrlExTest, CellSelectionLightsOnlyTheClickedCell) {
  list.SetCellSelection(true);
  Click(Cell(1, 1));
  EXPECT_EQ(list.SelectedCell(), (Point{1, 1}));
  // GetSubItemRect is relative to the control, so offsetting by kPlace's top-left gives the page
  // coordinates that At reads.
  const Rect lit = list.GetSubItemRect(1, 1).Offset(kPlace.TopLeft());
  const Rect dark = list.GetSubItemRect(1, 0).Offset(kPlace.TopLeft());
  // Only the clicked cell at row 1, column 1 carries kLit; column 0 of the same row keeps the
  // ground colour.
  EXPECT_EQ(At(lit.right - 3, lit.top + 3), kLit);
  EXPECT_EQ(At(dark.left + 3, dark.top + 3), kGround);
}

TEST_F(XListCtrlExTest, ALeftButtonHeld150MillisecondsStartsADrag) {
  Press(Cell(0, 0));
  // At 149 ms after the press no drag has begun; the next millisecond starts one, reported once
  // with item 0.
  clock.Advance(149);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(drags.empty());
  clock.Advance(1);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(drags, (std::vector<int>{0}));
  Release(Cell(0, 0));
  EXPECT_FALSE(list.IsDragging());

  clock.Advance(1000);
  // This press is released with no clock advance, so the 500 ms that follow start no second drag.
  Press(Cell(2, 0));
  Release(Cell(2, 0));
  clock.Advance(500);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(drags.size(), 1u) << "released in time: no drag";
}

TEST_F(XListCtrlExTest, RowsKeepTheirLookWhenRowsAreInsertedAndDeleted) {
  // Row 1 is disabled. Inserting at 0 moves it to index 2, and deleting row 0 moves it back to 1,
  // so the flag follows the row rather than the index. The nonexistent row 7 reads as not enabled.
  list.SetItemEnabled(1, false);
  list.InsertItem(0, u"Profile 0");
  EXPECT_FALSE(list.IsItemEnabled(2));
  EXPECT_TRUE(list.IsItemEnabled(1));
  list.DeleteItem(0);
  EXPECT_FALSE(list.IsItemEnabled(1));
  EXPECT_FALSE(list.IsItemEnabled(7));
}

}  // namespace
}  // namespace controls::test
