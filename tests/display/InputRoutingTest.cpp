/*
 * Checks the InputRouter on a headless display. The tests cover hit testing through children,
 * regions and the enabled flag, delivery in each window's own coordinates, capture, hover and
 * leave timing, focus changes, double-click rules, caption dragging, and translation of key usages
 * and text into key and char messages. Input is injected in top-level client coordinates and then
 * pumped. All five probes write to one shared log, which is cleared after setup, so each test
 * filters it by message.
 */
#include <gtest/gtest.h>

#include "DisplayTestWindows.h"
#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"

namespace platform::test {
namespace {

// The messages MouseLog keeps, in the log's order.
constexpr std::uint32_t kMouse[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,
                                    WM_LBUTTONDBLCLK, WM_MOUSEHOVER,  WM_MOUSELEAVE};

// A 200 x 200 top-level window at (100, 50) holding a cross-shaped child A, a plain
// child B with a grandchild G, and a disabled child C.
class InputRoutingTest : public RuntimeFolderTest {
 protected:
  // The cross is given in A's own coordinates, which are top coordinates minus (10,10). Its arms
  // are x 30..50 and y 30..50 within 80 by 80.
  void SetUp() override {
    RuntimeFolderTest::SetUp();
    display = &Display::Open(DisplayKind::kHeadless);
    ASSERT_TRUE(top.Create(u"Routing", Rect{100, 50, 300, 250}, 0, 0, WS_VISIBLE));
    ASSERT_TRUE(a.Create(u"", Rect{10, 10, 90, 90}, top.Handle(), 0, WS_VISIBLE));
    const Rect cross[] = {{30, 0, 50, 80}, {0, 30, 80, 50}};
    a.SetRegion(std::make_shared<Region>(Region::FromRects(cross)));
    ASSERT_TRUE(b.Create(u"", Rect{110, 10, 190, 90}, top.Handle(), 0, WS_VISIBLE));
    ASSERT_TRUE(g.Create(u"", Rect{20, 20, 60, 60}, b.Handle(), 0, WS_VISIBLE));
    ASSERT_TRUE(c.Create(u"", Rect{10, 110, 90, 190}, top.Handle(), 0, WS_VISIBLE | WS_DISABLED));
    testsupport::PumpUntilIdle();
    log.clear();
  }
  void TearDown() override {
    top.Destroy();
    Display::Close();
    RuntimeFolderTest::TearDown();
  }
  // Presses and releases at one point, then pumps until both are delivered.
  void Click(Point at) {
    display->Input().MouseButtonEvent(top.Handle(), at, MouseButton::kLeft, true);
    display->Input().MouseButtonEvent(top.Handle(), at, MouseButton::kLeft, false);
    testsupport::PumpUntilIdle();
  }
  // Scans kMouse for each entry, so the entries keep their log order.
  std::vector<Received> MouseLog() const {
    std::vector<Received> kept;
    for (const Received& r : log) {
      for (const std::uint32_t m : kMouse) {
        if (r.message == m) kept.push_back(r);
      }
    }
    return kept;
  }

  // Time moves only when a test calls Advance, which makes the hover and double-click thresholds
  // exact.
  ManualClock clock;
  Display* display = nullptr;
  std::vector<Received> log;
  Probe top{&log}, a{&log}, b{&log}, g{&log}, c{&log};
};

// For example, (15,15) is A-local (5,5), outside both arms, so top is hit. (45,12) is A-local
// (35,2), on the vertical arm. (150,50) is B-local (40,40), inside G's rectangle (20,20)-(60,60).
TEST_F(InputRoutingTest, HitTestingFollowsChildrenRegionsAndTheEnabledFlag) {
  const struct {
    Point at;
    Probe* expected;
  } cases[] = {
      {{40, 40}, &a},     // the middle of A's cross
      {{15, 15}, &top},   // inside A's rectangle, outside its cross
      {{45, 12}, &a},     // the cross's upper arm
      {{115, 15}, &b},    // B around its grandchild
      {{150, 50}, &g},    // the grandchild
      {{50, 150}, &top},  // the disabled child passes the mouse on
      {{199, 199}, &top},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.at.x << "," << entry.at.y);
    EXPECT_EQ(InputRouter::HitTest(top.Handle(), entry.at), entry.expected->Handle());
  }
  const Rect rounded[] = {{10, 0, 190, 200}, {0, 10, 200, 190}};
  top.SetRegion(std::make_shared<Region>(Region::FromRects(rounded)));
  // With a region on top, (2,2) falls outside both rectangles, so no window is hit. (12,2) lies
  // inside the first rectangle.
  EXPECT_EQ(InputRouter::HitTest(top.Handle(), Point{2, 2}), 0u);
  EXPECT_EQ(InputRouter::HitTest(top.Handle(), Point{12, 2}), top.Handle());
}

// The second click, at top (40,40), reaches A at (30,30). WM_LBUTTONDOWN carries MK_LBUTTON, and
// the button-up carries 0.
TEST_F(InputRoutingTest, AClickReachesTheShapedChildInItsOwnCoordinates) {
  Click(Point{15, 15});
  clock.Advance(1000);
  Click(Point{40, 40});
  const std::vector<Received> expected{
      {top.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({15, 15})},
      {top.Handle(), WM_LBUTTONUP, 0, PackPoint({15, 15})},
      {a.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({30, 30})},
      {a.Handle(), WM_LBUTTONUP, 0, PackPoint({30, 30})},
  };
  EXPECT_EQ(Only(log, {WM_LBUTTONDOWN, WM_LBUTTONUP}), expected);
}

// While A holds the capture, a move over G still goes to A, at (150,50)-(10,10)=(140,40), even
// outside A. The release sends WM_CAPTURECHANGED to A, and the next move reaches G at (151-110-20,
// 50-10-20)=(21,20).
TEST_F(InputRoutingTest, CaptureKeepsTheMouseUntilReleased) {
  a.capturesMouse = true;
  InputRouter& input = display->Input();
  input.MouseButtonEvent(top.Handle(), Point{40, 40}, MouseButton::kLeft, true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(CaptureWindow(), a.Handle());
  input.MouseMove(top.Handle(), Point{150, 50});  // over G, but A holds the mouse
  input.MouseButtonEvent(top.Handle(), Point{150, 50}, MouseButton::kLeft, false);
  testsupport::PumpUntilIdle();
  input.MouseMove(top.Handle(), Point{151, 50});
  testsupport::PumpUntilIdle();
  const std::vector<Received> expected{
      {a.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({30, 30})},
      {a.Handle(), WM_MOUSEMOVE, MK_LBUTTON, PackPoint({140, 40})},
      {a.Handle(), WM_LBUTTONUP, 0, PackPoint({140, 40})},
      {a.Handle(), WM_CAPTURECHANGED, 0, 0},
      {g.Handle(), WM_MOUSEMOVE, 0, PackPoint({21, 20})},
  };
  EXPECT_EQ(Only(log, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_CAPTURECHANGED}), expected);
  EXPECT_EQ(CaptureWindow(), 0u);
}

// Hover fires only after kHoverMs of rest, at the last position (31,30). Moving to B sends A its
// leave before B's move. MouseLeft gives B its leave, and the later wait then brings B no hover.
TEST_F(InputRoutingTest, HoverComesAfterTheMouseRestsAndLeaveWhenItMovesOn) {
  InputRouter& input = display->Input();
  input.MouseMove(top.Handle(), Point{40, 40});
  testsupport::PumpUntilIdle();
  clock.Advance(InputRouter::kHoverMs - 1);
  testsupport::PumpUntilIdle();
  input.MouseMove(top.Handle(), Point{41, 40});  // moving again starts the wait again
  testsupport::PumpUntilIdle();
  clock.Advance(InputRouter::kHoverMs - 1);
  testsupport::PumpUntilIdle();
  clock.Advance(1);
  testsupport::PumpUntilIdle();
  input.MouseMove(top.Handle(), Point{115, 15});
  testsupport::PumpUntilIdle();
  input.MouseLeft(top.Handle());
  testsupport::PumpUntilIdle();
  clock.Advance(InputRouter::kHoverMs);
  testsupport::PumpUntilIdle();
  const std::vector<Received> expected{
      {a.Handle(), WM_MOUSEMOVE, 0, PackPoint({30, 30})},
      {a.Handle(), WM_MOUSEMOVE, 0, PackPoint({31, 30})},
      {a.Handle(), WM_MOUSEHOVER, 0, PackPoint({31, 30})},
      {a.Handle(), WM_MOUSELEAVE, 0, 0},
      {b.Handle(), WM_MOUSEMOVE, 0, PackPoint({5, 5})},
      {b.Handle(), WM_MOUSELEAVE, 0, 0},
  };
  EXPECT_EQ(MouseLog(), expected);
}

// The first click activates top, which gets the focus before A takes it. Each WM_KILLFOCUS names
// the window gaining focus, and each WM_SETFOCUS names the one losing it. Clicking B leaves the
// focus on G.
TEST_F(InputRoutingTest, FocusMovesWithClicksOnWindowsThatTakeIt) {
  a.takesFocus = true;
  g.takesFocus = true;
  Click(Point{40, 40});
  Click(Point{150, 50});
  Click(Point{115, 15});  // B does not take the focus
  const WindowHandle t = top.Handle(), ha = a.Handle(), hg = g.Handle();
  const std::vector<Received> expected{
      {t, WM_ACTIVATE, WA_ACTIVE, 0}, {t, WM_SETFOCUS, 0, 0},    {t, WM_KILLFOCUS, ha, 0},
      {ha, WM_SETFOCUS, t, 0},        {ha, WM_KILLFOCUS, hg, 0}, {hg, WM_SETFOCUS, ha, 0},
  };
  EXPECT_EQ(Only(log, {WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}), expected);
  EXPECT_EQ(FocusWindow(), hg);
}

// The second click, after exactly kDoubleClickMs, logs one WM_LBUTTONDBLCLK in place of a
// button-down. The third, though soon and close, is a plain button-down. The fourth is too far
// from the third, and the fifth comes too late.
TEST_F(InputRoutingTest, ASecondClickSoonAndCloseIsADoubleClickButAThirdIsNot) {
  Click(Point{40, 40});
  clock.Advance(InputRouter::kDoubleClickMs);
  Click(Point{42, 41});
  clock.Advance(100);
  Click(Point{42, 41});
  clock.Advance(100);
  Click(Point{42, 41 + InputRouter::kDoubleClickDistance + 1});  // too far
  clock.Advance(InputRouter::kDoubleClickMs + 1);
  Click(Point{42, 45});  // too late
  const WindowHandle h = a.Handle();
  const std::vector<Received> expected{
      {h, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({30, 30})},
      {h, WM_LBUTTONDBLCLK, MK_LBUTTON, PackPoint({32, 31})},
      {h, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({32, 31})},
      {h, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({32, 36})},
      {h, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({32, 35})},
  };
  EXPECT_EQ(Only(log, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), expected);
}

// B's HTCAPTION turns the press into WM_NCLBUTTONDOWN at screen point (115+100, 15+50)=(215,65),
// and B gets the capture. Moving to (255,95) shifts the window by 40 and 30, from (100,50) to
// (140,80). No client mouse messages are delivered during the drag.
TEST_F(InputRoutingTest, ADragByTheCaptionMovesTheTopLevelWindowWithTheMouse) {
  b.dragsWindow = true;
  InputRouter& input = display->Input();
  input.MouseButtonEvent(top.Handle(), Point{115, 15}, MouseButton::kLeft, true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(CaptureWindow(), b.Handle());
  input.MouseMove(top.Handle(), Point{115, 15}, Point{245, 85});  // merged with the next one
  input.MouseMove(top.Handle(), Point{115, 15}, Point{255, 95});  // 40 right, 30 down
  input.MouseButtonEvent(top.Handle(), Point{115, 15}, MouseButton::kLeft, false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(top.WindowRect(), (Rect{140, 80, 340, 280}));
  const std::vector<Received> expected{
      {b.Handle(), WM_NCLBUTTONDOWN, HTCAPTION, PackPoint({215, 65})},
      {top.Handle(), WM_MOVE, 0, PackPoint({140, 80})},
      {b.Handle(), WM_CAPTURECHANGED, 0, 0},
  };
  EXPECT_EQ(Only(log, {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN, WM_MOVE, WM_MOUSEMOVE, WM_LBUTTONUP,
                       WM_CAPTURECHANGED}),
            expected);
  EXPECT_EQ(CaptureWindow(), 0u);
}

TEST_F(InputRoutingTest, KeysAndTextGoToTheFocusedWindow) {
  SetFocus(g.Handle());
  InputRouter& input = display->Input();
  input.Key(0x04, true, false);  // A
  input.Key(0x04, true, true);   // held
  input.Key(0x04, false, false);
  input.Key(0x50, true, false);  // left arrow, an extended key
  input.Key(0x2A, true, false);  // backspace also types its control character
  input.Text(u"\u4e2d\U0001F600");
  input.Key(0xE2, true, false);  // left Alt
  input.Key(0x3D, true, false);  // F4 with Alt held
  input.Key(0x3D, false, false);
  input.Key(0xE2, false, false);
  testsupport::PumpUntilIdle();
  const WindowHandle h = g.Handle();
  // Usages become virtual keys and scan codes: 0x04 becomes 0x41 with scan code 0x1E. Key-ups
  // carry KF_REPEAT|KF_UP. Text gives one WM_CHAR per code point, so the emoji arrives whole.
  // While Alt is held, keys become SYS messages with KF_ALTDOWN, and Alt's own release lacks that
  // flag.
  const std::vector<Received> expected{
      {h, WM_KEYDOWN, 0x41, PackKeyData(0x1E)},
      {h, WM_KEYDOWN, 0x41, PackKeyData(0x1E | KF_REPEAT)},
      {h, WM_KEYUP, 0x41, PackKeyData(0x1E | KF_REPEAT | KF_UP)},
      {h, WM_KEYDOWN, 0x25, PackKeyData(0x4B | KF_EXTENDED)},
      {h, WM_KEYDOWN, 0x08, PackKeyData(0x0E)},
      {h, WM_CHAR, 0x08, PackKeyData(0x0E)},
      {h, WM_CHAR, 0x4E2D, PackKeyData(0)},
      {h, WM_CHAR, 0x1F600, PackKeyData(0)},
      {h, WM_SYSKEYDOWN, 0xA4, PackKeyData(0x38 | KF_ALTDOWN)},
      {h, WM_SYSKEYDOWN, 0x73, PackKeyData(0x3E | KF_ALTDOWN)},
      {h, WM_SYSKEYUP, 0x73, PackKeyData(0x3E | KF_ALTDOWN | KF_REPEAT | KF_UP)},
      {h, WM_SYSKEYUP, 0xA4, PackKeyData(0x38 | KF_REPEAT | KF_UP)},
  };
  EXPECT_EQ(Only(log, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR}), expected);
}

// The log is cleared after disabling, so only input sent while disabled is checked. Once the
// window is enabled again, a single click gets through.
TEST_F(InputRoutingTest, ADisabledTopLevelWindowTakesNoMouseKeysOrText) {
  SetFocus(g.Handle());
  top.SetEnabled(false);  // as the owner of an open modal dialog is
  log.clear();
  EXPECT_EQ(InputRouter::HitTest(top.Handle(), Point{40, 40}), 0u);
  InputRouter& input = display->Input();
  input.MouseMove(top.Handle(), Point{40, 40});
  Click(Point{40, 40});
  input.Key(0x04, true, false);
  input.Text(u"a");
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Only(log, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR}),
            std::vector<Received>{});
  top.SetEnabled(true);
  Click(Point{40, 40});
  EXPECT_EQ(Only(log, {WM_LBUTTONDOWN}).size(), 1u);
}

}  // namespace
}  // namespace platform::test
