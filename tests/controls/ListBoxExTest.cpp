/*
 * Exercises CListBoxEx on the fixture's page by reading painted pixels and recorded messages: icon
 * drawing, selection and hover lighting, right-click notices, keyboard gating, a skinned scroll
 * bar and the in-place edit. SetUp fills three rows. The first is a two-column key-and-delay line
 * whose data kPress has a registered 25 by 16 red icon. The second has data 1, and the third is a
 * plain line with no data. Points are taken 10 pixels down into a row, so colour checks read the
 * row body rather than its edges.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/ListBoxEx.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"

namespace controls::test {
namespace {

using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using testsupport::Delivery;

constexpr Rect kPlace{10, 10, 310, 130};
constexpr ColorRef kGround = Rgb(14, 16, 20);
constexpr ColorRef kLit = Rgb(23, 121, 111);
constexpr ColorRef kIcon = Rgb(250, 40, 40);
constexpr std::uint64_t kPress = 4014;

class ListBoxExTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(list.Create(page.Handle(), 4113, kPlace, platform::WS_VISIBLE));
    // Only two of these colours are checked here: the first, the ground, and the third, the
    // lit-row colour.
    list.SetColors({kGround, Rgb(230, 230, 230), kLit, Rgb(255, 255, 255), Rgb(110, 120, 134)});
    platform::Bitmap icon(25, 16);
    icon.Fill(platform::OpaquePixel(kIcon));
    list.SetIcon(kPress, std::move(icon));
    list.AddString(u"Left Shift                         50 ms", kPress);
    list.AddString(u"Relative X:12", 1);
    list.AddString(u"Macro 1");
    testsupport::PumpUntilIdle();
    page.received.clear();
  }
  void TearDown() override {
    list.Destroy();
    SkinControlFixture::TearDown();
  }
  // A point of a row, `x` pixels from the list's left edge.
  static Point Row(int row, int x = 200) {
    // Rows start 1 pixel below the list's top; for example, row 2 at x = 200 is (210, 61).
    return Point{kPlace.left + x, kPlace.top + 1 + row * CListBoxEx::kItemHeight + 10};
  }
  ColorRef AtRow(int row, int x) {
    const Point p = Row(row, x);
    return At(p.x, p.y);
  }

  CListBoxEx list;
};

TEST_F(ListBoxExTest, RowsAreTwentyPixelsAndOnlyRealIconsAreDrawn) {
  EXPECT_EQ(list.GetItemRect(1).Height(), 20);
  // x = 10 lies inside the icon column, which runs from 5 to 30.
  EXPECT_EQ(AtRow(0, 10), kIcon);
  EXPECT_EQ(AtRow(1, 10), kGround) << "data 1 keeps the icon's place empty";
  // A plain row draws nothing at x = 4, which is before its 8-pixel text margin.
  EXPECT_EQ(AtRow(2, 4), kGround);
}

TEST_F(ListBoxExTest, SelectionModeLightsTheSelectedRowRightOfTheIcon) {
  list.SetCurSel(1);
  // x = 20 is in the icon column, which stays unlit; the light starts to the right of it.
  EXPECT_EQ(AtRow(1, 20), kGround);
  EXPECT_EQ(AtRow(1, 250), kLit);
  EXPECT_EQ(AtRow(0, 250), kGround);
  MoveTo(Row(2));
  EXPECT_EQ(AtRow(2, 250), kGround) << "no hover light in selection mode";
}

TEST_F(ListBoxExTest, HoverModeLightsTheRowUnderTheMouse) {
  list.SetHoverMode(true);
  MoveTo(Row(2));
  EXPECT_EQ(list.HoverItem(), 2);
  // In hover mode the light covers the row from its left edge, so x = 3 is lit.
  EXPECT_EQ(AtRow(2, 3), kLit);
  MoveTo(Row(1));
  EXPECT_EQ(AtRow(2, 3), kGround);
  EXPECT_EQ(AtRow(1, 3), kLit);
}

TEST_F(ListBoxExTest, ARightClickSelectsAndPostsTheRow) {
  Click(Row(0), platform::MouseButton::kRight);
  EXPECT_EQ(list.GetCurSel(), 0);
  // Without a notify window, the parent gets kRightClick with the row as wParam and a zero lParam.
  EXPECT_EQ(Received(CListBoxEx::kRightClick),
            (std::vector<Delivery>{{CListBoxEx::kRightClick, 0, 0}}));

  testsupport::RecordingWindow notify;
  ASSERT_TRUE(notify.CreateUntitled());
  list.SetNotifyWindow(notify.Handle());
  Click(Row(0), platform::MouseButton::kRight);
  testsupport::PumpUntilIdle();
  // A notify window gets the same notice, with the row's item data kPress as lParam.
  EXPECT_EQ(
      notify.DeliveriesFrom(CListBoxEx::kRightClick),
      (std::vector<Delivery>{{CListBoxEx::kRightClick, 0, static_cast<platform::LParam>(kPress)}}));

  list.SetReadOnly(true);
  Click(Row(2), platform::MouseButton::kRight);
  Click(Row(2));
  testsupport::PumpUntilIdle();
  // Still one notice: in read-only mode the right click on row 2 posted nothing.
  EXPECT_EQ(notify.DeliveriesFrom(CListBoxEx::kRightClick).size(), 1u);
  EXPECT_EQ(list.GetCurSel(), 0) << "a read-only list ignores clicks";
}

TEST_F(ListBoxExTest, KeysReachTheListOnlyWhenAllowed) {
  list.SetCurSel(0);
  platform::SetFocus(list.Handle());
  platform::SendToWindow(list.Handle(), platform::WM_KEYDOWN, platform::VK_DOWN, 0);
  // Keys are ignored until SetKeyboardInput(true) is called.
  EXPECT_EQ(list.GetCurSel(), 0);
  list.SetKeyboardInput(true);
  platform::SendToWindow(list.Handle(), platform::WM_KEYDOWN, platform::VK_DOWN, 0);
  EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(ListBoxExTest, ItsScrollBarCanWearTheScrollBarSkin) {
  platform::Bitmap skin(9 * 12, 3 * 12);
  skin.Fill(platform::OpaquePixel(Rgb(200, 0, 200)));
  list.SetScrollBarSkin(skin);
  // Thirteen 20-pixel rows exceed the 120-pixel list, so the bar appears.
  for (int i = 0; i < 10; ++i) list.AddString(u"Macro");
  testsupport::PumpUntilIdle();
  ASSERT_TRUE(list.IsScrollBarShown());
  EXPECT_EQ(At(kPlace.right - 6, kPlace.top + 60), Rgb(200, 0, 200));
}

TEST_F(ListBoxExTest, TheInPlaceEditAddsItsTextWhereItWasOpened) {
  ASSERT_TRUE(list.StartInPlaceEdit(1));
  Click(Row(1, 50));
  display->Input().Text(u"Delay 20");
  testsupport::PumpUntilIdle();
  // Typing does not add a row while the edit is open.
  EXPECT_EQ(list.GetCount(), 3);
  platform::SendToWindow(list.InPlaceEdit()->Handle(), platform::WM_KEYDOWN, platform::VK_RETURN,
                         0);
  testsupport::PumpUntilIdle();
  EXPECT_FALSE(list.IsEditing());
  ASSERT_EQ(list.GetCount(), 4);
  // Return commits the edit: the text is inserted at the row the edit opened on, and the old row 1
  // moves down.
  EXPECT_EQ(list.GetText(1), u"Delay 20");
  EXPECT_EQ(list.GetText(2), u"Relative X:12");

  // -1 opens the edit at the end of the list with preset text; moving the focus back to the list
  // commits it as row 4.
  ASSERT_TRUE(list.StartInPlaceEdit(-1, u"Last"));
  platform::SetFocus(list.Handle());
  EXPECT_EQ(list.GetText(4), u"Last");
}

}  // namespace
}  // namespace controls::test
