/*
 * Tests an owner-drawn PushButton on the ControlTest parent. Clicks and keys must send one
 * WM_COMMAND carrying the id, BN_CLICKED and the button's handle. A press released outside must
 * send nothing, and a disabled button must ignore everything. The draw hook must receive each
 * visual state, and a plain PushButton with no override asks its parent to draw it.
 */
#include "ControlTest.h"
#include "platform/InputFocus.h"
#include "platform/controls/PushButton.h"

namespace platform::test {
namespace {

using testsupport::Delivery;

constexpr std::uint32_t kId = 41;
constexpr Rect kPlace{20, 20, 120, 52};
constexpr Point kInside{60, 36};
constexpr Point kOutside{200, 200};

// An owner-drawn button that paints each state in its own colour and keeps the states it
// was asked to draw.
class StateButton : public PushButton {
 public:
  ~StateButton() override { Destroy(); }
  std::vector<ButtonDrawState> drawn;

 protected:
  // States are checked in order, so disabled wins over pressed and pressed wins over hovered; the
  // colour under a point shows which state was drawn last.
  void DrawItem(DeviceContext& dc, const ButtonDrawState& state) override {
    drawn.push_back(state);
    dc.FillRect(ClientRect(), state.disabled  ? Rgb(90, 90, 90)
                              : state.pressed ? Rgb(200, 0, 0)
                              : state.hovered ? Rgb(0, 200, 0)
                                              : Rgb(0, 0, 200));
  }
};

class PushButtonTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(button.Create(Top(), kId, kPlace, WS_VISIBLE | BS_OWNERDRAW, u"OK"));
    Settle();
    ClearLog();
  }
  void TearDown() override {
    button.Destroy();
    ControlTest::TearDown();
  }
  std::vector<Delivery> Clicks() const { return Received({WM_COMMAND}); }
  Delivery ClickFromButton() const {
    return {WM_COMMAND, PackWords(kId, BN_CLICKED), static_cast<LParam>(button.Handle())};
  }

  StateButton button;
};

TEST_F(PushButtonTest, AClickSendsTheCommandWithTheButtonsHandle) {
  Click(kInside);
  EXPECT_EQ(Clicks(), std::vector<Delivery>{ClickFromButton()});
  // The capture taken on the press is released after the click.
  EXPECT_EQ(CaptureWindow(), 0u);
}

TEST_F(PushButtonTest, ReleasingOutsideCancelsAndComingBackClicks) {
  Press(kInside);
  EXPECT_EQ(CaptureWindow(), button.Handle());
  EXPECT_TRUE(button.IsPressed());
  // Leaving the button while the mouse is held drops the pressed look, and the release outside
  // then sends nothing.
  MoveTo(kOutside);
  EXPECT_FALSE(button.IsPressed());
  Release(kOutside);
  EXPECT_TRUE(Clicks().empty());

  Press(kInside);
  MoveTo(kOutside);
  // Coming back while still held presses the button again, so the release inside sends a click.
  MoveTo(kInside);
  Release(kInside);
  EXPECT_EQ(Clicks(), std::vector<Delivery>{ClickFromButton()});
}

TEST_F(PushButtonTest, ADisabledButtonSendsNothing) {
  button.SetEnabled(false);
  Click(kInside);
  SetFocus(button.Handle());
  Key(kUsageSpace);
  Key(kUsageEnter);
  // While disabled, even a click from the program sends no command.
  button.Click();
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(PushButtonTest, SpaceClicksOnReleaseAndEnterAtOnce) {
  SetFocus(button.Handle());
  Screen().Input().Key(kUsageSpace, true, false);
  Settle();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_TRUE(Clicks().empty());
  Screen().Input().Key(kUsageSpace, false, false);
  Settle();
  EXPECT_EQ(Clicks().size(), 1u);
  // Unlike Space, Enter clicks on key down, which gives the second command.
  Screen().Input().Key(kUsageEnter, true, false);
  Settle();
  EXPECT_EQ(Clicks(), (std::vector<Delivery>{ClickFromButton(), ClickFromButton()}));
}

TEST_F(PushButtonTest, TheDrawHookSeesEachStateAndItsPictureIsShown) {
  EXPECT_EQ(PixelAt(kInside), Rgb(0, 0, 200));
  MoveTo(kInside);
  EXPECT_EQ(PixelAt(kInside), Rgb(0, 200, 0));
  Press(kInside);
  EXPECT_EQ(PixelAt(kInside), Rgb(200, 0, 0));
  ASSERT_FALSE(button.drawn.empty());
  // The press gives the button focus, and the hook is told so.
  EXPECT_TRUE(button.drawn.back().focused);
  Release(kInside);
  button.SetEnabled(false);
  EXPECT_EQ(PixelAt(kInside), Rgb(90, 90, 90));
  EXPECT_TRUE(button.drawn.back().disabled);
}

// Without an override, an owner-drawn button asks its parent to draw it.
TEST_F(PushButtonTest, APlainOwnerDrawnButtonAsksItsParentToDraw) {
  PushButton plain;
  ASSERT_TRUE(plain.Create(Top(), 7, Rect{200, 20, 300, 52}, WS_VISIBLE | BS_OWNERDRAW));
  parent.onMessage = [&](std::uint32_t message, WParam, LParam lParam) -> LParam {
    if (message != WM_DRAWITEM) return 0;
    const auto* info = reinterpret_cast<const DrawItemInfo*>(lParam);
    EXPECT_EQ(info->control, plain.Handle());
    EXPECT_EQ(info->controlId, 7u);
    info->dc->FillRect(info->itemRect, Rgb(10, 20, 30));
    return 1;
  };
  EXPECT_EQ(PixelAt(Point{250, 36}), Rgb(10, 20, 30));
  // The handler refers to plain, which ends with this test; clearing it keeps later messages from
  // calling into a destroyed button.
  parent.onMessage = nullptr;
}

}  // namespace
}  // namespace platform::test
