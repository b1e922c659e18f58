/*
 * Tests ListBox as a child of the ControlTest window. Each test builds a list in kPlace with
 * LBS_NOTIFY and fixed 20-pixel items, drives it with simulated clicks, keys, typing and the
 * wheel, and checks the selection, the scroll offset in pixels and the notification codes the
 * parent received. Make clears the log after creation, so only the test's own actions are counted.
 */
#include <algorithm>

#include "ControlTest.h"
#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/controls/ListBox.h"

namespace platform::test {
namespace {

constexpr std::uint32_t kId = 30;
// The frame takes one pixel on each side: 102 pixels tall outside and 100 for items, so five
// 20-pixel items fit.
constexpr Rect kPlace{20, 20, 220, 122};  // 100 pixels of items inside the frame

class ListBoxTest : public ControlTest {
 protected:
  void Make(std::uint32_t style, int items) {
    ASSERT_TRUE(list.Create(Top(), kId, kPlace, WS_VISIBLE | LBS_NOTIFY | style));
    list.SetItemHeight(0, 20);
    // Items are named "Item A", "Item B", and so on, with data 100, 101, and so on, so an item's
    // data shows which item it was.
    for (int i = 0; i < items; ++i)
      list.AddString(u"Item " + std::u16string(1, static_cast<char16_t>(u'A' + i)),
                     static_cast<std::uint64_t>(100 + i));
    Settle();
    ClearLog();
  }
  void TearDown() override {
    list.Destroy();
    ControlTest::TearDown();
  }
  std::vector<std::uint32_t> Notifications() const { return CommandCodes(list); }
  Point ItemCentre(int index) const {
    const Rect r = list.GetItemRect(index);
    // Item rects are in the list's own coordinates; adding kPlace's corner gives the point in the
    // parent that Click expects.
    return Point{kPlace.left + (r.left + r.right) / 2, kPlace.top + (r.top + r.bottom) / 2};
  }

  ListBox list;
};

TEST_F(ListBoxTest, ClicksSelectAndNotifyOnlyOnAChange) {
  Make(0, 3);
  Click(ItemCentre(1));
  EXPECT_EQ(list.GetCurSel(), 1);
  Click(ItemCentre(1) + Point{30, 0});  // far enough not to be a double click
  Click(ItemCentre(2));
  // Clicking the already selected item 1 again sends nothing, so the only notifications are the
  // first click's focus and selection and the move to item 2.
  EXPECT_EQ(Notifications(),
            (std::vector<std::uint32_t>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}));
  ClearLog();
  DoubleClick(ItemCentre(0));
  EXPECT_EQ(Notifications(), (std::vector<std::uint32_t>{LBN_SELCHANGE, LBN_DBLCLK}));
  list.SetCurSel(2);  // by the program: no notification
  EXPECT_EQ(Notifications().size(), 2u);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollItIntoView) {
  Make(0, 12);
  SetFocus(list.Handle());
  Key(kUsageDown);
  EXPECT_EQ(list.GetCurSel(), 0);
  Key(kUsageEnd);
  EXPECT_EQ(list.GetCurSel(), 11);
  // End scrolls so the last item sits at the bottom: 12 × 20 − 100 = 140 pixels.
  EXPECT_EQ(list.ScrollOffset(), 12 * 20 - 100);
  EXPECT_TRUE(list.IsScrollBarShown());
  Key(kUsageUp);
  Key(kUsageHome);
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(list.ScrollOffset(), 0);
  const std::vector<std::uint32_t> codes = Notifications();
  // Down from no selection, End, Up and Home each changed the selection, so each one sent
  // LBN_SELCHANGE.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 4);
}

TEST_F(ListBoxTest, TypingTheStartOfAnItemSelectsIt) {
  // The manual clock holds time still, so separate typing calls count as one search until Advance
  // passes kTypeAheadMs.
  ManualClock clock;
  Make(0, 0);
  for (const char16_t* text : {u"Wave", u"Spectrum", u"Static", u"starlight", u"Off"})
    list.AddString(text);
  SetFocus(list.Handle());
  // Matching ignores case, and typing the same letter again steps through the items that start
  // with it: Spectrum, Static, starlight, then back to Spectrum.
  Type(u"s");
  EXPECT_EQ(list.GetCurSel(), 1);
  Type(u"S");
  EXPECT_EQ(list.GetCurSel(), 2);
  Type(u"s");
  EXPECT_EQ(list.GetCurSel(), 3);
  Type(u"s");  // round again
  EXPECT_EQ(list.GetCurSel(), 1);
  clock.Advance(ListBox::kTypeAheadMs + 1);
  // After the pause the search starts over: "sta" picks Static, and "r" extends it to "star",
  // which only starlight matches.
  Type(u"sta");
  EXPECT_EQ(list.GetCurSel(), 2);
  Type(u"r");
  EXPECT_EQ(list.GetCurSel(), 3);
  Type(u"x");  // nothing starts so: the selection stays
  EXPECT_EQ(list.GetCurSel(), 3);
}

TEST_F(ListBoxTest, TheWheelAndTheScrollBarScrollTheItems) {
  Make(0, 12);
  const Point middle{kPlace.left + 50, kPlace.top + 50};
  Screen().Input().MouseMove(Top(), middle);
  Screen().Input().MouseWheel(Top(), middle, -WHEEL_DELTA);
  Settle();
  // One notch down scrolls three 20-pixel items, 60 pixels, so item 3 is now the top item.
  EXPECT_EQ(list.ScrollOffset(), 60);
  EXPECT_EQ(list.GetTopIndex(), 3);
  EXPECT_EQ(list.ItemFromPoint(Point{50, 1}), 3);
  // The bar's lower arrow: one line further.
  Click(Point{kPlace.right - 5, kPlace.bottom - 4});
  EXPECT_EQ(list.ScrollOffset(), 80);
  // Scrolling by wheel or bar doesn't change the selection, so nothing is sent.
  EXPECT_EQ(Notifications().size(), 0u);
}

TEST_F(ListBoxTest, ItemsKeepTheirDataAndTheSelectionFollowsEdits) {
  Make(0, 3);
  list.SetCurSel(1);
  // Inserting before the selection moves the selection with its item: item B, data 101, is now at
  // index 2.
  EXPECT_EQ(list.InsertString(0, u"First", 7), 0);
  EXPECT_EQ(list.GetCurSel(), 2);
  EXPECT_EQ(list.GetItemData(2), 101u);
  // DeleteString returns the number of items left, and deleting the selected item clears the
  // selection.
  EXPECT_EQ(list.DeleteString(2), 3);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);
  EXPECT_EQ(list.GetText(0), u"First");
  // Index 9 is past the end of four items and index 3 is past the end of three, so both calls fail
  // with LB_ERR.
  EXPECT_EQ(list.InsertString(9, u"far"), LB_ERR);
  EXPECT_EQ(list.DeleteString(3), LB_ERR);
}

// A list whose items are as tall as their index says and drawn by the list itself.
class TallList : public ListBox {
 public:
  ~TallList() override { Destroy(); }
  std::vector<int> drawnItems;

 protected:
  // Heights are 10, 20, 30 and 40, so item 2 starts after the 1-pixel frame and items 0 and 1, at
  // 1 + 10 + 20 = 31, and ends at 61.
  int MeasureItem(int index) override { return 10 + 10 * index; }
  void DrawItem(DeviceContext& dc, const DrawItemInfo& item) override {
    drawnItems.push_back(item.itemId);
    dc.FillRect(item.itemRect,
                (item.itemState & ODS_SELECTED) != 0 ? Rgb(200, 0, 0) : Rgb(0, 0, 200));
  }
};

TEST_F(ListBoxTest, OwnerDrawnItemsHaveTheirOwnHeightsAndPictures) {
  TallList tall;
  ASSERT_TRUE(tall.Create(Top(), 4, Rect{240, 20, 380, 202},
                          WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE));
  for (int i = 0; i < 4; ++i) tall.AddString(u"", 0);
  EXPECT_EQ(tall.GetItemRect(2), (Rect{1, 31, 139, 61}));
  EXPECT_EQ(tall.ItemFromPoint(Point{20, 60}), 2);
  // Bottom edges are exclusive: y 60 is still item 2 and y 61 is item 3, while y 150 is below the
  // last item, which ends at 101.
  EXPECT_EQ(tall.ItemFromPoint(Point{20, 61}), 3);
  EXPECT_EQ(tall.ItemFromPoint(Point{20, 150}), LB_ERR);
  // The point (260, 65) in the parent is (20, 45) in the list, inside item 2, so DrawItem paints
  // it red as selected; y 45 in the parent falls in item 1 (11 to 31), which stays blue.
  Click(Point{260, 20 + 45});
  EXPECT_EQ(tall.GetCurSel(), 2);
  EXPECT_EQ(PixelAt(Point{260, 20 + 45}), Rgb(200, 0, 0));
  EXPECT_EQ(PixelAt(Point{260, 20 + 25}), Rgb(0, 0, 200));
}

}  // namespace
}  // namespace platform::test
