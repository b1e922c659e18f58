/*
 * Tests ReportList, a list of rows and columns under a header, on the ControlTest parent. Make
 * installs a parent handler that answers custom draw with the defaults and records every header
 * and list notification into notified in arrival order, then builds two columns and the requested
 * rows. Tests compare that log, the selection, the scroll position and the column widths after
 * simulated mouse and keyboard input. A derived list can supply its own header through MakeHeader.
 */
#include "ControlTest.h"
#include "platform/InputFocus.h"
#include "platform/WindowTree.h"
#include "platform/controls/ReportList.h"

namespace platform::test {
namespace {

constexpr std::uint32_t kId = 60;
// 1-pixel frame, 30-pixel header: rows start at y = 31 inside the list, 28 pixels each.
constexpr Rect kPlace{10, 10, 310, 181};

// One logged notification; for header notifications, item is the column, subItem is -1 and
// newState holds the column width.
struct Notified {
  int code;
  int item;
  int subItem;
  std::uint32_t newState;
  bool operator==(const Notified&) const = default;
};

class ReportListTest : public ControlTest {
 protected:
  void Make(std::uint32_t style, int rows) {
    parent.onMessage = [this](std::uint32_t message, WParam, LParam lParam) -> LParam {
      if (message != WM_NOTIFY) return 0;
      const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
      if (header->code == NM_CUSTOMDRAW) return CDRF_DODEFAULT;
      // Codes from HDN_TRACK to HDN_ITEMCHANGED are read with the HeaderNotify layout; every other
      // code is read as a ListViewNotify and must come from the list.
      if (header->code <= HDN_ITEMCHANGED && header->code >= HDN_TRACK) {
        const auto* h = reinterpret_cast<const HeaderNotify*>(lParam);
        notified.push_back({h->hdr.code, h->item, -1, static_cast<std::uint32_t>(h->width)});
        return 0;
      }
      const auto* n = reinterpret_cast<const ListViewNotify*>(lParam);
      EXPECT_EQ(n->hdr.from, list.Handle());
      notified.push_back({n->hdr.code, n->item, n->subItem, n->newState});
      return 0;
    };
    ASSERT_TRUE(list.Create(Top(), kId, kPlace, WS_VISIBLE | style));
    list.InsertColumn(0, u"Profile", 120);
    list.InsertColumn(1, u"Keys", 80, LVCFMT_RIGHT);
    for (int i = 0; i < rows; ++i) {
      const int at =
          list.InsertItem(i, u"Profile " + std::u16string(1, char16_t(u'1' + i)), 500 + i);
      list.SetItemText(at, 1, u"61");
    }
    Settle();
    // Notifications from building the list are dropped so that each test sees only its own.
    notified.clear();
  }
  void TearDown() override {
    list.Destroy();
    parent.onMessage = nullptr;
    ControlTest::TearDown();
  }
  Point Row(int item, int x = 40) const {
    // Gives the middle of a row in parent coordinates, minus the current scroll; unscrolled, row 1
    // is at y 10 + 31 + 28 + 14 = 83.
    return Point{kPlace.left + x, kPlace.top + 31 + item * 28 + 14 - list.ScrollY()};
  }
  std::vector<Notified> Codes(int code) const {
    std::vector<Notified> kept;
    for (const Notified& n : notified)
      if (n.code == code) kept.push_back(n);
    return kept;
  }

  ReportList list;
  std::vector<Notified> notified;
};

TEST_F(ReportListTest, RowsKeepTheirColumnsAndData) {
  Make(0, 3);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), u"Profile 2");
  EXPECT_EQ(list.GetItemText(1, 1), u"61");
  // A sub-item past the last column reads as empty.
  EXPECT_EQ(list.GetItemText(1, 5), u"");
  EXPECT_EQ(list.GetItemData(2), 502u);
  list.InsertColumn(1, u"Mode", 60);
  // Inserting a column at 1 shifts the old Keys text to sub-item 2.
  EXPECT_EQ(list.GetItemText(1, 2), u"61");
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemData(0), 501u);
  EXPECT_FALSE(list.DeleteItem(5));
  int subItem = -1;
  // In list coordinates, y 62 is in row 1 (59 to 87), and x 130 is past column 0, which ends at 1
  // + 120 = 121, so the hit is sub-item 1.
  EXPECT_EQ(list.HitTest(Point{130, 31 + 28 + 3}, &subItem), 1);
  EXPECT_EQ(subItem, 1);
}

TEST_F(ReportListTest, ClicksSelectOneRowAndReportTheChanges) {
  Make(LVS_SINGLESEL, 3);
  Click(Row(1));
  Click(Row(2, 150));
  EXPECT_EQ(list.GetNextSelected(-1), 2);
  EXPECT_EQ(list.GetSelectedCount(), 1);
  // Each change carries the row's new state. Row 1 is selected, then focused. On the second click,
  // row 1 is deselected but keeps focus until row 2 is selected, then loses focus as row 2 gains
  // it. NM_CLICK reports sub-item 1 for the click at x 150.
  EXPECT_EQ(notified, (std::vector<Notified>{
                          {LVN_ITEMCHANGED, 1, 0, LVIS_SELECTED},
                          {LVN_ITEMCHANGED, 1, 0, LVIS_SELECTED | LVIS_FOCUSED},
                          {NM_CLICK, 1, 0, 0},
                          {LVN_ITEMCHANGED, 1, 0, LVIS_FOCUSED},
                          {LVN_ITEMCHANGED, 2, 0, LVIS_SELECTED},
                          {LVN_ITEMCHANGED, 1, 0, 0},
                          {LVN_ITEMCHANGED, 2, 0, LVIS_SELECTED | LVIS_FOCUSED},
                          {NM_CLICK, 2, 1, 0},
                      }));
}

TEST_F(ReportListTest, CtrlAndShiftBuildAMultipleSelection) {
  Make(0, 5);
  Click(Row(0));
  // Shift+Down twice from row 0 extends the selection to rows 0 to 2.
  KeyWith(kUsageLeftShift, kUsageDown);
  KeyWith(kUsageLeftShift, kUsageDown);
  EXPECT_EQ(list.GetSelectedCount(), 3);
  Screen().Input().Key(kUsageLeftControl, true, false);
  Click(Row(4));
  // With Ctrl held, clicking row 4 adds it and clicking the selected row 1 removes it, which
  // leaves rows 0, 2 and 4.
  Click(Row(1, 60));
  Screen().Input().Key(kUsageLeftControl, false, false);
  Settle();
  std::vector<int> selected;
  for (int i = list.GetNextSelected(-1); i >= 0; i = list.GetNextSelected(i)) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{0, 2, 4}));
  DoubleClick(Row(3, 150));
  // A double click without Ctrl selects only row 3 and reports sub-item 1.
  EXPECT_EQ(list.GetSelectedCount(), 1);
  EXPECT_EQ(Codes(NM_DBLCLK), (std::vector<Notified>{{NM_DBLCLK, 3, 1, 0}}));
}

TEST_F(ReportListTest, DraggingADividerResizesTheColumnAndAClickSortsNothingButReports) {
  Make(0, 2);
  // Column 0's right edge in parent coordinates is kPlace.left, plus the 1-pixel frame, plus 120.
  const int divider = kPlace.left + 1 + 120;
  const int y = kPlace.top + 15;
  Press(Point{divider - 1, y});
  MoveTo(Point{divider + 9, y});
  MoveTo(Point{divider + 29, y});
  Release(Point{divider + 29, y});
  // The press one pixel left of the divider grabs it, and the 30-pixel drag widens column 0 from
  // 120 to 150, reported at 130 and then 150.
  EXPECT_EQ(list.GetColumnWidth(0), 150);
  EXPECT_EQ(list.GetSubItemRect(0, 1).left, 1 + 150);
  EXPECT_EQ(notified, (std::vector<Notified>{{HDN_BEGINTRACK, 0, -1, 120},
                                             {HDN_TRACK, 0, -1, 130},
                                             {HDN_TRACK, 0, -1, 150},
                                             {HDN_ENDTRACK, 0, -1, 150},
                                             {HDN_ITEMCHANGED, 0, -1, 150}}));
  notified.clear();
  // The divider is now at 161, so x 191 is inside the Keys heading: the header reports column 1
  // with its width 80, then the list reports a column click with item -1.
  Click(Point{divider + 60, y});
  EXPECT_EQ(notified,
            (std::vector<Notified>{{HDN_ITEMCLICK, 1, -1, 80}, {LVN_COLUMNCLICK, -1, 1, 0}}));
}

TEST_F(ReportListTest, TheHeaderShowsTheLeftRightCursorOverADividerAndWhileDraggingIt) {
  Make(0, 2);
  const int divider = kPlace.left + 1 + 120;
  const int y = kPlace.top + 15;
  const auto headerCursor = [this] {
    return WindowTree::Instance().Get(list.Header().Handle())->cursor;
  };
  enum class Act { kMove, kPress, kRelease };
  struct Step {
    const char* what;
    Act act;
    Point at;
    Cursor expected;
  };
  // The drag ends on the moved divider, and the last steps leave it: the cursor follows.
  const Step steps[] = {
      {"heading", Act::kMove, {divider - 40, y}, Cursor::kArrow},
      {"divider", Act::kMove, {divider + 2, y}, Cursor::kSizeWE},
      {"grabbed", Act::kPress, {divider + 2, y}, Cursor::kSizeWE},
      {"dragged past the grip", Act::kMove, {divider + 40, y}, Cursor::kSizeWE},
      {"released", Act::kRelease, {divider + 40, y}, Cursor::kSizeWE},
      {"next heading", Act::kMove, {divider + 80, y}, Cursor::kArrow},
      {"moved divider", Act::kMove, {divider + 38, y}, Cursor::kSizeWE},
      {"first heading", Act::kMove, {divider, y}, Cursor::kArrow},
  };
  // The drag from divider + 2 to divider + 40 widens column 0 by 38 to 158 and moves its divider
  // to x 169, so the old divider position now lies inside the first heading and shows the arrow.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.act == Act::kPress) {
      Press(step.at);
    } else if (step.act == Act::kRelease) {
      Release(step.at);
    } else {
      MoveTo(step.at);
    }
    EXPECT_EQ(headerCursor(), step.expected);
  }
  EXPECT_EQ(list.GetColumnWidth(0), 158);

  // A press straight on a divider, with no move over it first, drags with the cursor too.
  list.Header().SetCursor(Cursor::kArrow);
  // A bare button-down event on the divider, with no move delivered first, must still start
  // tracking and set the sizing cursor.
  Screen().Input().MouseButtonEvent(Top(), Point{divider + 38, y}, MouseButton::kLeft, true);
  Settle();
  EXPECT_TRUE(list.Header().IsTracking());
  EXPECT_EQ(headerCursor(), Cursor::kSizeWE);
  // Releasing ends the drag so no capture is left behind.
  Release(Point{divider + 38, y});
}

TEST_F(ReportListTest, ADoubleClickOnADividerFitsTheColumnToItsTexts) {
  Make(0, 3);
  list.SetItemText(1, 1, u"a much longer text than the column holds");
  const int divider = kPlace.left + 1 + 120 + 80;
  // The divider after Keys is at 10 + 1 + 120 + 80 = 211; a double click there fits Keys to its
  // longest text and leaves column 0 alone.
  DoubleClick(Point{divider, kPlace.top + 15});
  EXPECT_EQ(list.GetColumnWidth(0), 120);
  EXPECT_GT(list.GetColumnWidth(1), 200);
  EXPECT_EQ(notified.back().code, HDN_DIVIDERDBLCLICK);
  list.FitColumnWidth(0);
  // Fitting column 0 to the "Profile N" texts shrinks it below 120 but keeps it wider than 50.
  EXPECT_LT(list.GetColumnWidth(0), 120);
  EXPECT_GT(list.GetColumnWidth(0), 50);
}

TEST_F(ReportListTest, KeysAndTheWheelScrollTheRowsIntoView) {
  Make(LVS_SINGLESEL, 12);
  SetFocus(list.Handle());
  // Down with nothing selected selects row 0, and End then scrolls so row 11 ends at the bottom of
  // the item area.
  Key(kUsageDown);
  EXPECT_EQ(list.GetNextSelected(-1), 0);
  Key(kUsageEnd);
  EXPECT_EQ(list.GetNextSelected(-1), 11);
  const Rect area = list.ItemArea();
  EXPECT_EQ(list.ScrollY(), 12 * 28 - area.Height());
  const Point middle{kPlace.left + 50, kPlace.top + 80};
  Screen().Input().MouseMove(Top(), middle);
  Screen().Input().MouseWheel(Top(), middle, WHEEL_DELTA);
  Settle();
  // One notch up scrolls back three rows, 84 pixels.
  EXPECT_EQ(list.ScrollY(), 12 * 28 - area.Height() - 3 * 28);
}

TEST_F(ReportListTest, TheParentColoursRowsThroughCustomDraw) {
  Make(0, 2);
  parent.onMessage = [](std::uint32_t message, WParam, LParam lParam) -> LParam {
    if (message != WM_NOTIFY) return 0;
    auto* draw = reinterpret_cast<CustomDrawInfo*>(lParam);
    if (draw->hdr.code != NM_CUSTOMDRAW) return 0;
    // Only row 1 gets a new background, and returning CDRF_DODEFAULT leaves the rest of the
    // drawing to the list.
    if (draw->item == 1) draw->background = Rgb(255, 220, 0);
    return CDRF_DODEFAULT;
  };
  // x 280 in the list is past both columns, which end at 201, so the row's background fills the
  // whole row width.
  EXPECT_EQ(PixelAt(Row(1, 280)), Rgb(255, 220, 0));
  EXPECT_NE(PixelAt(Row(0, 280)), Rgb(255, 220, 0));
}

// A list whose header draws its headings itself, as a skinned header does.
class PaintedHeader : public HeaderCtrl {
 public:
  ~PaintedHeader() override { Destroy(); }

 protected:
  void DrawItem(DeviceContext& dc, int, const Rect& rect, const HeaderItemState&) override {
    dc.FillRect(rect, Rgb(0, 128, 128));
  }
};
class ListWithPaintedHeader : public ReportList {
 public:
  ~ListWithPaintedHeader() override { Destroy(); }

 protected:
  // The list builds its header through this factory, so the painted header replaces the default
  // one.
  std::unique_ptr<HeaderCtrl> MakeHeader() override { return std::make_unique<PaintedHeader>(); }
};

TEST_F(ReportListTest, ADerivedListBringsItsOwnHeader) {
  ListWithPaintedHeader painted;
  ASSERT_TRUE(painted.Create(Top(), 9, Rect{10, 200, 310, 290}, WS_VISIBLE));
  painted.InsertColumn(0, u"One", 100);
  // y 215 is 15 pixels into the 30-pixel header, and x 60 is inside the single 100-pixel heading.
  EXPECT_EQ(PixelAt(Point{60, 215}), Rgb(0, 128, 128));
  EXPECT_NE(PixelAt(Point{200, 215}), Rgb(0, 128, 128));  // beyond the last heading
}

}  // namespace
}  // namespace platform::test
