/*
 * Drives the calling thread's MessageQueue directly under a ManualClock and takes messages with
 * TakeAll without dispatching them. This makes queue order observable exactly. The tests check the
 * priority between sources, the merging of mouse moves and paint requests, timer timing and
 * one-shot timers, and the notifications that focus, capture and activation changes send.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"
#include "platform/MessageQueue.h"

namespace platform::test {
namespace {

constexpr std::uint32_t kTestMessage = WM_USER + 1;

// Everything ready in the calling thread's queue, taken without dispatching.
std::vector<Received> TakeAll() {
  // Copies only the four fields Received compares; the message's time stamp is dropped.
  std::vector<Received> taken;
  Message message{};
  while (PeekNextMessage(message, true)) {
    taken.push_back({message.window, message.message, message.wParam, message.lParam});
  }
  return taken;
}

class MessageQueueOrderTest : public RuntimeFolderTest {
 protected:
  void SetUp() override {
    RuntimeFolderTest::SetUp();
    ASSERT_TRUE(window.Create(u"", Rect{0, 0, 10, 10}));
    ASSERT_TRUE(other.Create(u"", Rect{0, 0, 10, 10}));
  }
  // The pointer from ForThisThread is dereferenced without a check.
  MessageQueue& Queue() { return *MessageQueue::ForThisThread(); }
  // Packs the point into lParam, carries the key state in wParam and stamps the message with the
  // current TickCount.
  Message Input(WindowHandle target, std::uint32_t message, Point at, WParam keys = 0) {
    return Message{target, message, keys, PackPoint(at), TickCount()};
  }
  // Timers in these tests become due only when Advance moves this clock.
  ManualClock clock;
  RecordingWindow window, other;
};

// All sources are filled in an arbitrary order before anything is taken, and taking must still
// follow the fixed order in the expected list. Posted messages keep their post order across
// windows.
TEST_F(MessageQueueOrderTest, SourcesAreTakenPostedInputQuitPaintThenTimers) {
  ASSERT_TRUE(StartTimer(window.Handle(), 3, 50));
  // Advancing by exactly the period makes timer 3 due.
  clock.Advance(50);
  Queue().RequestPaint(window.Handle());
  Queue().RequestQuit(4);
  Queue().PostInput(Input(window.Handle(), WM_LBUTTONDOWN, {1, 2}, MK_LBUTTON));
  ASSERT_TRUE(PostToWindow(window.Handle(), kTestMessage, 1, 0));
  ASSERT_TRUE(PostToWindow(other.Handle(), kTestMessage, 2, 0));
  const WindowHandle w = window.Handle();
  const std::vector<Received> expected{{w, kTestMessage, 1, 0},
                                       {other.Handle(), kTestMessage, 2, 0},
                                       {w, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({1, 2})},
                                       {0, WM_QUIT, 4, 0},
                                       {w, WM_PAINT, 0, 0},
                                       {w, WM_TIMER, 3, 0}};
  EXPECT_EQ(TakeAll(), expected);
}

// Consecutive moves to the same window with the same key state collapse to the last one. A button
// message, a changed key state or another window starts a new run.
TEST_F(MessageQueueOrderTest, ConsecutiveMouseMovesToOneWindowMerge) {
  const WindowHandle w = window.Handle(), o = other.Handle();
  Queue().PostInput(Input(w, WM_MOUSEMOVE, {1, 1}));
  Queue().PostInput(Input(w, WM_MOUSEMOVE, {2, 2}));
  Queue().PostInput(Input(w, WM_LBUTTONDOWN, {2, 2}, MK_LBUTTON));
  Queue().PostInput(Input(w, WM_MOUSEMOVE, {3, 3}, MK_LBUTTON));
  Queue().PostInput(Input(w, WM_MOUSEMOVE, {4, 4}, MK_LBUTTON));
  Queue().PostInput(Input(w, WM_MOUSEMOVE, {5, 5}, 0));  // the button state changed
  Queue().PostInput(Input(o, WM_MOUSEMOVE, {6, 6}));
  Queue().PostInput(Input(o, WM_MOUSEMOVE, {7, 7}));
  const std::vector<Received> expected{{w, WM_MOUSEMOVE, 0, PackPoint({2, 2})},
                                       {w, WM_LBUTTONDOWN, MK_LBUTTON, PackPoint({2, 2})},
                                       {w, WM_MOUSEMOVE, MK_LBUTTON, PackPoint({4, 4})},
                                       {w, WM_MOUSEMOVE, 0, PackPoint({5, 5})},
                                       {o, WM_MOUSEMOVE, 0, PackPoint({7, 7})}};
  EXPECT_EQ(TakeAll(), expected);
}

// A second request for the same window merges with the first, and order follows the first request.
// A window's pending paint disappears when the window is destroyed.
TEST_F(MessageQueueOrderTest, PaintRequestsMergePerWindowAndVanishWithIt) {
  Queue().RequestPaint(window.Handle());
  Queue().RequestPaint(other.Handle());
  Queue().RequestPaint(window.Handle());
  const std::vector<Received> expected{{window.Handle(), WM_PAINT, 0, 0},
                                       {other.Handle(), WM_PAINT, 0, 0}};
  EXPECT_EQ(TakeAll(), expected);
  Queue().RequestPaint(other.Handle());
  other.Destroy();
  EXPECT_TRUE(TakeAll().empty());
}

// The timer is due at 100, so 99 gives nothing and 100 gives one tick. A jump of 1000 yields a
// single tick, not ten, and the next one is due 100 after that tick.
TEST_F(MessageQueueOrderTest, TimersFollowTheInjectedClockWithoutABacklog) {
  const WindowHandle w = window.Handle();
  ASSERT_TRUE(StartTimer(w, 8, 100));
  clock.Advance(99);
  EXPECT_TRUE(TakeAll().empty());
  clock.Advance(1);
  EXPECT_EQ(TakeAll(), (std::vector<Received>{{w, WM_TIMER, 8, 0}}));
  clock.Advance(1000);  // ten periods late: one tick, then the period starts again
  EXPECT_EQ(TakeAll(), (std::vector<Received>{{w, WM_TIMER, 8, 0}}));
  // The clock is now at 1100, so the next tick is due at 1200.
  clock.Advance(99);
  EXPECT_TRUE(TakeAll().empty());
  clock.Advance(1);
  EXPECT_EQ(TakeAll().size(), 1u);
}

TEST_F(MessageQueueOrderTest, OneShotTimersCarryTheirOwnMessage) {
  // A one-shot timer started through the queue with its own message id, WM_MOUSEHOVER, and id 1.
  Queue().StartTimer(window.Handle(), 1, 400, WM_MOUSEHOVER, true);
  ASSERT_TRUE(StartTimer(window.Handle(), 1, 400));  // the same id as WM_TIMER is another timer
  clock.Advance(400);
  // Both timers are due at 400 and come out in start order. At 800 only the repeating WM_TIMER
  // fires again.
  const std::vector<Received> expected{{window.Handle(), WM_MOUSEHOVER, 1, 0},
                                       {window.Handle(), WM_TIMER, 1, 0}};
  EXPECT_EQ(TakeAll(), expected);
  clock.Advance(400);
  EXPECT_EQ(TakeAll(), (std::vector<Received>{{window.Handle(), WM_TIMER, 1, 0}}));
}

TEST_F(MessageQueueOrderTest, FocusAndCaptureChangesTellBothWindows) {
  std::vector<Received> log;
  // Both windows write into one shared log, so the order across the two windows is checked too.
  RecordingWindow a(&log), b(&log);
  ASSERT_TRUE(a.Create(u"", Rect{}));
  ASSERT_TRUE(b.Create(u"", Rect{}));
  const WindowHandle ha = a.Handle(), hb = b.Handle();
  // Clearing the log drops whatever window creation recorded.
  log.clear();
  SetFocus(ha);
  SetFocus(hb);
  // Setting focus to the window that already has it adds nothing to the log.
  SetFocus(hb);
  SetCapture(ha);
  SetCapture(hb);
  ReleaseCapture();
  SetActiveWindow(ha);
  SetActiveWindow(hb);
  // A change notifies the old window with the new one's handle and the new window with the old
  // one's handle, or 0 when there was none. Releasing capture notifies only its holder, with 0.
  const std::vector<Received> expected{
      {ha, WM_SETFOCUS, 0, 0},
      {ha, WM_KILLFOCUS, hb, 0},
      {hb, WM_SETFOCUS, ha, 0},
      {ha, WM_CAPTURECHANGED, 0, static_cast<LParam>(hb)},
      {hb, WM_CAPTURECHANGED, 0, 0},
      {ha, WM_ACTIVATE, WA_ACTIVE, 0},
      {ha, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(hb)},
      {hb, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(ha)},
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(FocusWindow(), hb);
  EXPECT_EQ(CaptureWindow(), 0u);
  // Destroying the window that has focus and is active clears both.
  b.Destroy();
  EXPECT_EQ(FocusWindow(), 0u);
  EXPECT_EQ(ActiveWindow(), 0u);
}

}  // namespace
}  // namespace platform::test
