/*
 * Tests ToolTip on a top window holding two tool windows that relay their messages to one shared
 * tip. A manual clock stands for time, and each input is pumped until the queue is idle. The tests
 * cover the rest delay before showing, placement by the cursor and screen edges, hiding on leave
 * or input, switching between tools, text updates and wrapping, tool removal, and the rounded
 * drawing.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MessageParams.h"
#include "platform/controls/ToolTip.h"
#include "platform/display/Display.h"
#include "tests/support/Pump.h"

namespace platform {
namespace {

constexpr std::uint32_t kVirtualKeyA = 0x41;
constexpr ColorRef kTipFill = Rgb(38, 42, 50);

// A window that hands its messages to its tooltip first, as a control with a tooltip does.
class ToolWindow final : public Window {
 public:
  ~ToolWindow() override { Destroy(); }
  LParam WindowProc(std::uint32_t message, WParam wParam, LParam lParam) override {
    // The tip sees each message before the window handles it, so it can watch the mouse and keys
    // over the tool.
    if (tip != nullptr) tip->RelayEvent(Handle(), message, wParam, lParam);
    return Window::WindowProc(message, wParam, lParam);
  }
  ToolTip* tip = nullptr;
};

class Plain final : public Window {
 public:
  ~Plain() override { Destroy(); }
};

// A 400 x 300 window at (100, 100) with two tools: button A (20..120 x 20..60) and a panel B
// (200..380 x 20..280) whose upper and lower halves are separate tools.
class ToolTipTest : public ::testing::Test {
 public:
  void SetUp() override {
    display = &Display::Open(DisplayKind::kHeadless);
    ASSERT_TRUE(top.Create(u"Tools", Rect{100, 100, 500, 400}, 0, 0, WS_VISIBLE));
    ASSERT_TRUE(a.Create(u"", Rect{20, 20, 120, 60}, top.Handle(), 0, WS_VISIBLE));
    ASSERT_TRUE(b.Create(u"", Rect{200, 20, 380, 280}, top.Handle(), 0, WS_VISIBLE));
    ASSERT_TRUE(tip.Create(top.Handle()));
    // Both tool windows relay into the same tip.
    a.tip = b.tip = &tip;
    tip.AddTool(a.Handle(), u"Apply the profile");
    // B's tool rectangles are in B's client coordinates, and its 260-pixel height is split at 130
    // between ids 1 and 2.
    tip.AddTool(b.Handle(), u"Upper half", Rect{0, 0, 180, 130}, 1);
    tip.AddTool(b.Handle(), u"The lower half", Rect{0, 130, 180, 260}, 2);
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    tip.Destroy();
    top.Destroy();
    // The display closes only after the tip and the windows are destroyed.
    Display::Close();
  }
  void MoveTo(Point inTop) {
    display->Input().MouseMove(top.Handle(), inTop);
    testsupport::PumpUntilIdle();
  }
  void Wait(std::uint64_t ms) {
    clock.Advance(ms);
    testsupport::PumpUntilIdle();
  }
  bool Shown() const { return tip.IsTipShown() && tip.IsVisible(); }
  // The tip after resting over `inTop` for the whole delay.
  void RestOn(Point inTop) {
    MoveTo(inTop);
    Wait(ToolTip::kInitialDelayMs);
  }

  ManualClock clock;
  Display* display = nullptr;
  Plain top;
  ToolWindow a, b;
  ToolTip tip;
};

TEST_F(ToolTipTest, ShowsOnceTheMouseRestsForTheDelayBelowTheCursor) {
  MoveTo(Point{40, 30});
  Wait(ToolTip::kInitialDelayMs - 1);
  EXPECT_FALSE(Shown());
  // (50, 35) is still inside A, yet the move restarts the delay.
  MoveTo(Point{50, 35});  // moving starts the wait again
  Wait(ToolTip::kInitialDelayMs - 1);
  EXPECT_FALSE(Shown());
  Wait(1);
  ASSERT_TRUE(Shown());
  const Rect rect = tip.WindowRect();
  // The top window is at (100, 100), so (50, 35) on it is (150, 135) on the screen.
  const Point cursor{150, 135};  // screen
  EXPECT_EQ(rect.TopLeft(), cursor + ToolTip::kCursorOffset);
  EXPECT_GT(rect.Width(), 40);
  EXPECT_LT(rect.Height(), 40);
  EXPECT_TRUE(tip.IsTopMost());
  // Moving inside the tool keeps the tip where it is.
  MoveTo(Point{90, 50});
  EXPECT_TRUE(Shown());
  EXPECT_EQ(tip.WindowRect(), rect);
}

TEST_F(ToolTipTest, HidesOnLeaveClickWheelAndKey) {
  const struct {
    const char* name;
    void (*act)(ToolTipTest&);
    bool comesBack;  // resting on the tool again shows the tip without leaving it first
  } cases[] = {
      {"leave to the window",
       [](ToolTipTest& t) {
         // (150, 200) lies in the top window but outside both tools.
         t.MoveTo(Point{150, 200});
       },
       true},
      {"leave the window",
       [](ToolTipTest& t) {
         t.display->Input().MouseLeft(t.top.Handle());
         testsupport::PumpUntilIdle();
       },
       true},
      {"click",
       [](ToolTipTest& t) {
         for (const bool down : {true, false}) {
           t.display->Input().MouseButtonEvent(t.top.Handle(), Point{40, 30}, MouseButton::kLeft,
                                               down);
         }
         testsupport::PumpUntilIdle();
       },
       false},
      {"wheel",
       [](ToolTipTest& t) {
         t.display->Input().MouseWheel(t.top.Handle(), Point{40, 30}, -WHEEL_DELTA);
         testsupport::PumpUntilIdle();
       },
       false},
      {"key",
       [](ToolTipTest& t) {
         SendToWindow(t.a.Handle(), WM_KEYDOWN, kVirtualKeyA, PackKeyData(0));
         testsupport::PumpUntilIdle();
       },
       false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    RestOn(Point{40, 30});
    ASSERT_TRUE(Shown());
    entry.act(*this);
    EXPECT_FALSE(Shown());
    // A slightly different point makes a new rest on the same tool. After a click, wheel or key
    // the tip stays hidden until the mouse leaves the tool.
    RestOn(Point{41, 30});
    EXPECT_EQ(Shown(), entry.comesBack);
    // Leaving and coming back always shows it again.
    MoveTo(Point{150, 200});
    RestOn(Point{40, 30});
    EXPECT_TRUE(Shown());
    // Each case starts outside the tools.
    MoveTo(Point{150, 200});
  }
}

TEST_F(ToolTipTest, MovingToTheNextToolShowsItsTipAtOnce) {
  RestOn(Point{250, 50});
  ASSERT_TRUE(Shown());
  EXPECT_EQ(tip.GetText(b.Handle(), 1), u"Upper half");
  const int upperWidth = tip.WindowRect().Width();
  // (250, 200) is 180 down in B, inside the lower half, and the tip switches without the delay at
  // screen point (350, 300).
  MoveTo(Point{250, 200});
  ASSERT_TRUE(Shown());
  EXPECT_EQ(tip.WindowRect().TopLeft(), (Point{350, 300} + ToolTip::kCursorOffset));
  EXPECT_NE(tip.WindowRect().Width(), upperWidth);
}

TEST_F(ToolTipTest, TextChangesWhileShownAndEmptyTextHides) {
  RestOn(Point{40, 30});
  ASSERT_TRUE(Shown());
  const Rect before = tip.WindowRect();
  // Updating the text of the shown tool resizes the tip in place, keeping its top-left corner.
  tip.UpdateTipText(u"Apply the profile to all four slots of the keyboard", a.Handle());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(tip.WindowRect().TopLeft(), before.TopLeft());
  EXPECT_GT(tip.WindowRect().Width(), before.Width());
  tip.UpdateTipText(u"", a.Handle());
  EXPECT_FALSE(Shown());
  RestOn(Point{42, 30});
  // Empty text keeps the tip hidden even after a full rest.
  EXPECT_FALSE(Shown());  // nothing to say, nothing shown
}

TEST_F(ToolTipTest, LongTextWrapsAtTheMaximumWidthAndLineBreaksStartLines) {
  tip.SetMaxTipWidth(200);
  tip.UpdateTipText(u"Press and hold a key for two seconds to record a macro for it", a.Handle());
  RestOn(Point{40, 30});
  ASSERT_TRUE(Shown());
  const Rect wrapped = tip.WindowRect();
  EXPECT_LE(wrapped.Width(), 200);
  EXPECT_GT(wrapped.Width(), 150);
  tip.UpdateTipText(u"Short", a.Handle());
  const int oneLine = tip.WindowRect().Height();
  // The wrapped text is about two lines tall.
  EXPECT_GT(wrapped.Height(), 2 * oneLine - 16);
  tip.UpdateTipText(u"Short\nlines", a.Handle());
  // The explicit line break starts a second line even though both lines are short.
  EXPECT_GT(tip.WindowRect().Height(), oneLine + 8);
  EXPECT_LT(tip.WindowRect().Width(), 100);
}

TEST_F(ToolTipTest, StaysOnTheScreenNearItsEdges) {
  const Size screen = display->ScreenSize();
  // Client point (110, 50) of the top window lands 20 pixels left of and above the screen's
  // bottom-right corner.
  top.SetWindowRect(
      Rect{screen.width - 130, screen.height - 70, screen.width + 270, screen.height + 230});
  tip.UpdateTipText(u"A tip that would run past the right edge of the screen", a.Handle());
  RestOn(Point{110, 50});
  ASSERT_TRUE(Shown());
  const Rect rect = tip.WindowRect();
  const Point cursor{screen.width - 20, screen.height - 20};
  // The tip is pushed left to end at the screen's right edge and flipped above the cursor.
  EXPECT_EQ(rect.right, screen.width);
  EXPECT_LE(rect.bottom, cursor.y);  // above the mouse, not under it
  EXPECT_GE(rect.top, 0);
}

TEST_F(ToolTipTest, InactiveOrRemovedToolsShowNothing) {
  tip.Activate(false);
  RestOn(Point{40, 30});
  EXPECT_FALSE(Shown());
  tip.Activate(true);
  RestOn(Point{41, 30});
  ASSERT_TRUE(Shown());
  tip.DelTool(a.Handle());
  // Deleting the tool under the shown tip hides it and leaves B's two tools.
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tip.ToolCount(), 2u);
  b.Destroy();
  // Destroying B removes both of its tools.
  EXPECT_EQ(tip.ToolCount(), 0u);
}

TEST_F(ToolTipTest, DrawsARoundedPanelWithTheTextInCjkToo) {
  for (const std::u16string text : {u"Apply", u"应用配置文件"}) {
    tip.UpdateTipText(text, a.Handle());
    // Moving outside first makes each text get a fresh rest.
    MoveTo(Point{150, 200});
    RestOn(Point{40, 30});
    ASSERT_TRUE(Shown());
    const Bitmap* frame = display->Framebuffer(tip.Handle());
    ASSERT_NE(frame, nullptr);
    frame->Flush();
    const Rect rect = tip.ClientRect();
    EXPECT_FALSE(tip.GetRegion()->Contains(Point{0, 0}));  // the corners are cut away
    // The pixel 4 in from the left at mid-height is tip fill.
    EXPECT_EQ(ColorOfPixel(frame->PixelAt(4, rect.Height() / 2)), kTipFill);
    int textPixels = 0;
    for (int y = 0; y < rect.Height(); ++y)
      for (int x = 8; x < rect.Width() - 8; ++x)
        if (ColorOfPixel(frame->PixelAt(x, y)) != kTipFill && y > 2 && y < rect.Height() - 2)
          ++textPixels;
    EXPECT_GT(textPixels, 30);
    // CJK falls back to a face that has it rather than drawing boxes of one width.
    EXPECT_GT(rect.Width(), static_cast<int>(text.size()) * 8);
  }
}

}  // namespace
}  // namespace platform
