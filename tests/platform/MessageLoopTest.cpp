/*
 * Tests the calling thread's message loop: posting and sending to windows, peeking, quitting,
 * timers, modal loops and watched descriptors. Each test gets a fresh RecordingWindow in its own
 * runtime folder. The test pumps until a condition holds, then compares what the window recorded.
 * The fixture starts the watchdog after the window exists and stops it before the window is
 * destroyed, so the watchdog covers the whole test body.
 */
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "PlatformTestSupport.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/MessageIds.h"

namespace platform::test {
namespace {

// One above WM_USER, so the tests' own messages sit in the user range and clear of the system ids.
constexpr std::uint32_t kTestMessage = WM_USER + 1;

class MessageLoopTest : public RuntimeFolderTest {
 protected:
  // The base SetUp runs first so that XDG_RUNTIME_DIR points at this test's own folder before any
  // window is created.
  void SetUp() override {
    RuntimeFolderTest::SetUp();
    ASSERT_TRUE(window.Create(u"", Rect{0, 0, 10, 10}));
    watchdog.emplace();
  }
  void TearDown() override {
    // Teardown runs in the reverse order of SetUp: watchdog, then window, then runtime folder.
    watchdog.reset();
    window.Destroy();
    RuntimeFolderTest::TearDown();
  }
  RecordingWindow window;
  std::optional<testsupport::Watchdog> watchdog;  // ends any loop that waits too long
};

TEST_F(MessageLoopTest, PostsArriveInOrderWithTheirParameters) {
  // The parameters cover zero, all bits set, a bit above the low 32, and both ends of the signed
  // range, so any truncation or sign loss in the queue would show in the comparison.
  const std::vector<Received> posted{{window.Handle(), kTestMessage, 0, 0},
                                     {window.Handle(), kTestMessage + 1, ~0ull, -1},
                                     {window.Handle(), kTestMessage, 1ull << 40, INT64_MIN},
                                     {window.Handle(), 0xC123, 7, INT64_MAX}};
  for (const Received& p : posted) {
    ASSERT_TRUE(PostToWindow(p.window, p.message, p.wParam, p.lParam));
  }
  // The test pumps only until the count matches, then compares whole vectors, so it checks order
  // and every field, not only the count.
  ASSERT_TRUE(PumpUntil([&] { return window.UserMessages().size() == posted.size(); }));
  EXPECT_EQ(window.UserMessages(), posted);
}

// Two threads post 200 messages each. Their messages may interleave in any way, but each thread's
// own sequence must arrive unbroken and in order.
TEST_F(MessageLoopTest, PostsFromOtherThreadsArriveInEachThreadsOrder) {
  constexpr int kPerThread = 200;
  std::vector<std::thread> posters;
  for (int t = 0; t < 2; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // The message id carries the thread index (kTestMessage for thread 0, kTestMessage + 1 for
        // thread 1), wParam the sequence number and lParam the thread again.
        PostToWindow(window.Handle(), kTestMessage + static_cast<std::uint32_t>(t),
                     static_cast<WParam>(i), t);
      }
    });
  }
  // The test pumps while the posters are still running and joins them only afterwards, so the
  // threads never outlive the references they capture.
  const bool done = PumpUntil([&] { return window.UserMessages().size() == 2u * kPerThread; });
  for (std::thread& poster : posters) poster.join();
  ASSERT_TRUE(done);
  // Holds the next expected wParam per thread; after thread 1's posts 0 and 1 have been seen,
  // next[1] is 2.
  WParam next[2] = {0, 0};
  for (const Received& r : window.UserMessages()) {
    const int thread = static_cast<int>(r.message - kTestMessage);
    ASSERT_EQ(r.lParam, thread);
    EXPECT_EQ(r.wParam, next[thread]++);
  }
}

// Checks both a handle whose window was destroyed and the null handle 0; the destroyed handle must
// no longer resolve to a window either.
TEST_F(MessageLoopTest, PostToMissingWindowFails) {
  RecordingWindow gone;
  ASSERT_TRUE(gone.Create(u"", Rect{}));
  const WindowHandle handle = gone.Handle();
  gone.Destroy();
  EXPECT_FALSE(PostToWindow(handle, kTestMessage, 0, 0));
  EXPECT_FALSE(PostToWindow(0, kTestMessage, 0, 0));
  EXPECT_EQ(WindowFromHandle(handle), nullptr);
}

// The second argument chooses whether the message is taken. An empty queue yields false either
// way.
TEST_F(MessageLoopTest, PeekLeavesOrTakesTheMessage) {
  Message message{};
  EXPECT_FALSE(PeekNextMessage(message, true));
  ASSERT_TRUE(PostToWindow(window.Handle(), kTestMessage, 1, 2));
  // A peek that does not take the message leaves it in place, so the next call that takes it sees
  // the same message with its parameters.
  ASSERT_TRUE(PeekNextMessage(message, false));
  EXPECT_EQ(message.message, kTestMessage);
  ASSERT_TRUE(PeekNextMessage(message, true));
  EXPECT_EQ(message.wParam, 1u);
  EXPECT_EQ(message.lParam, 2);
  EXPECT_FALSE(PeekNextMessage(message, true));
}

TEST_F(MessageLoopTest, QuitEndsTheLoopAfterEarlierPostsWithItsCode) {
  // The handler quits on the first post, while the second post is already queued ahead of the quit
  // request.
  window.onMessage = [](std::uint32_t message, WParam, LParam) -> LParam {
    if (message == kTestMessage) QuitMessageLoop(37);
    return 0;
  };
  ASSERT_TRUE(PostToWindow(window.Handle(), kTestMessage, 0, 0));
  ASSERT_TRUE(PostToWindow(window.Handle(), kTestMessage + 1, 0, 0));
  // The loop returns the quit code only after both posts were dispatched, which the size check of
  // 2 confirms.
  EXPECT_EQ(RunMessageLoop(), 37);
  ASSERT_EQ(window.UserMessages().size(), 2u);
}

// On the owning thread a send calls the handler at once and returns its result (21 doubled to 42).
// From another thread it returns 0 without running the handler.
TEST_F(MessageLoopTest, SendCallsAtOnceOnTheOwningThreadOnly) {
  window.onMessage = [](std::uint32_t, WParam wParam, LParam) -> LParam {
    return static_cast<LParam>(wParam * 2);
  };
  EXPECT_EQ(SendToWindow(window.Handle(), kTestMessage, 21, 0), 42);
  LParam fromOtherThread = -1;
  std::thread([&] { fromOtherThread = SendToWindow(window.Handle(), kTestMessage, 5, 0); }).join();
  EXPECT_EQ(fromOtherThread, 0);
  // Only the send from the owning thread was recorded.
  EXPECT_EQ(window.UserMessages().size(), 1u);
}

TEST_F(MessageLoopTest, TimersFireAtTheirPeriodUntilStopped) {
  constexpr std::uint32_t kPeriodMs = 20;
  std::vector<std::uint64_t> ticks;
  window.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message == WM_TIMER && wParam == 5) ticks.push_back(MonotonicMs());
    return 0;
  };
  // The start time is taken before the timer starts, so the first tick's distance from it must be
  // at least one period.
  const std::uint64_t start = MonotonicMs();
  ASSERT_TRUE(StartTimer(window.Handle(), 5, kPeriodMs));
  ASSERT_TRUE(PumpUntil([&] { return ticks.size() == 3; }));
  // Due times are whole milliseconds taken when a tick is fetched, while the ticks here are
  // read a little later in the handler, so each period may look up to 1 ms short.
  constexpr std::uint64_t kClockGrainMs = 1;
  // For example, with start 1000 a tick read at 1019 still passes, because 19 + 1 >= 20.
  EXPECT_GE(ticks[0] - start + kClockGrainMs, kPeriodMs);
  // Two periods lie between the first and third tick, so two clock grains of slack are allowed.
  EXPECT_GE(ticks[2] - ticks[0] + 2 * kClockGrainMs, 2 * kPeriodMs);

  ASSERT_TRUE(StopTimer(window.Handle(), 5));
  // The timer was removed by the first stop, so stopping it again reports false.
  EXPECT_FALSE(StopTimer(window.Handle(), 5));
  // A later, slower timer proves time passed without the stopped one firing.
  bool later = false;
  window.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message == WM_TIMER && wParam == 5) ticks.push_back(MonotonicMs());
    if (message == WM_TIMER && wParam == 6) later = true;
    return 0;
  };
  // A 100 ms timer: by the time it fires, timer 5 would have ticked several more times had it
  // still been running.
  ASSERT_TRUE(StartTimer(window.Handle(), 6, 5 * kPeriodMs));
  ASSERT_TRUE(PumpUntil([&] { return later; }));
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(MessageLoopTest, TimersComeInDueOrderAndRestartingReplaces) {
  std::vector<WParam> order;
  // Each timer is stopped on its first tick, so each adds exactly one entry to order.
  window.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message == WM_TIMER) {
      order.push_back(wParam);
      StopTimer(window.Handle(), wParam);
    }
    return 0;
  };
  // The due times become 1 at 60, 3 at 40 and 2 at 80 after the restart, giving the order 3, 1, 2.
  // If the restart added a timer instead of replacing one, 2 would come first at 20.
  ASSERT_TRUE(StartTimer(window.Handle(), 1, 60));
  ASSERT_TRUE(StartTimer(window.Handle(), 2, 20));
  ASSERT_TRUE(StartTimer(window.Handle(), 3, 40));
  ASSERT_TRUE(StartTimer(window.Handle(), 2, 80));  // replaces the 20 ms timer 2
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<WParam>{3, 1, 2}));
  // A null window handle is refused.
  EXPECT_FALSE(StartTimer(0, 1, 10));
}

// Destroying the window drops both its queued post and its timer. The peek finds nothing because
// the fixture window has nothing queued either.
TEST_F(MessageLoopTest, DestroyedWindowLosesItsQueuedMessagesAndTimers) {
  RecordingWindow other;
  ASSERT_TRUE(other.Create(u"", Rect{}));
  ASSERT_TRUE(PostToWindow(other.Handle(), kTestMessage, 0, 0));
  ASSERT_TRUE(StartTimer(other.Handle(), 1, 10));
  const WindowHandle handle = other.Handle();
  other.Destroy();
  EXPECT_FALSE(StopTimer(handle, 1));
  Message message{};
  EXPECT_FALSE(PeekNextMessage(message, true));
}

TEST_F(MessageLoopTest, ModalLoopReturnsTheCodeItWasEndedWith) {
  RecordingWindow dialog;
  ASSERT_TRUE(dialog.Create(u"", Rect{}, 0, window.Handle()));
  dialog.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    // The dialog ends its modal loop with the posted wParam, so RunModalLoop returns 42.
    if (message == kTestMessage) EndModalLoop(static_cast<int>(wParam));
    return 0;
  };
  ASSERT_TRUE(PostToWindow(dialog.Handle(), kTestMessage, 42, 0));
  EXPECT_EQ(RunModalLoop(dialog), 42);
}

// The outer handler runs the inner modal loop inside its own dispatch. EndModalLoop(7) must end
// only the inner loop, and the outer handler's EndModalLoop(9) then ends the outer one.
TEST_F(MessageLoopTest, NestedModalLoopsEndInnermostFirst) {
  RecordingWindow outer, inner;
  ASSERT_TRUE(outer.Create(u"", Rect{}));
  ASSERT_TRUE(inner.Create(u"", Rect{}));
  int innerResult = 0;
  outer.onMessage = [&](std::uint32_t message, WParam, LParam) -> LParam {
    if (message == kTestMessage) {
      // The post is queued before the inner loop starts, so that loop has a message to dispatch.
      PostToWindow(inner.Handle(), kTestMessage, 7, 0);
      innerResult = RunModalLoop(inner);
      EndModalLoop(9);
    }
    return 0;
  };
  inner.onMessage = [&](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message == kTestMessage) EndModalLoop(static_cast<int>(wParam));
    return 0;
  };
  ASSERT_TRUE(PostToWindow(outer.Handle(), kTestMessage, 0, 0));
  EXPECT_EQ(RunModalLoop(outer), 9);
  EXPECT_EQ(innerResult, 7);
}

TEST_F(MessageLoopTest, ModalLoopEndsWhenItsWindowIsDestroyedOrOnQuit) {
  RecordingWindow dialog;
  ASSERT_TRUE(dialog.Create(u"", Rect{}));
  // WM_CLOSE destroys the dialog, clearing its handle to 0, and the modal loop then returns -1.
  ASSERT_TRUE(PostToWindow(dialog.Handle(), WM_CLOSE, 0, 0));
  EXPECT_EQ(RunModalLoop(dialog), -1);
  EXPECT_EQ(dialog.Handle(), 0u);

  ASSERT_TRUE(dialog.Create(u"", Rect{}));
  dialog.onMessage = [](std::uint32_t message, WParam, LParam) -> LParam {
    if (message == kTestMessage) QuitMessageLoop(5);
    return 0;
  };
  ASSERT_TRUE(PostToWindow(dialog.Handle(), kTestMessage, 0, 0));
  // A quit inside a modal loop makes that loop return -1 and leaves the quit pending for the outer
  // loop.
  EXPECT_EQ(RunModalLoop(dialog), -1);
  EXPECT_EQ(RunMessageLoop(), 5);  // the quit reached the outer loop as well
}

TEST_F(MessageLoopTest, WatchedDescriptorRunsItsCallbackInsideTheLoop) {
  int fds[2];
  // The read end is non-blocking, so the callback's read returns at once instead of blocking when
  // no more data is ready.
  ASSERT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
  std::string got;
  ASSERT_EQ(WatchDescriptor(fds[0], POLLIN,
                            [&](std::uint32_t revents) {
                              // Data may come across several callbacks; the bytes are collected in
                              // got until they spell the full word.
                              EXPECT_TRUE(revents & POLLIN);
                              char buffer[16];
                              const ssize_t n = read(fds[0], buffer, sizeof buffer);
                              if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
                              if (got != "ping") return;
                              UnwatchDescriptor(fds[0]);
                              // NextMessage returns on messages only: say it with one.
                              PostToWindow(window.Handle(), kTestMessage, 0, 0);
                            }),
            0);
  // The write happens on another thread while this thread is inside the pump, waiting on the
  // watched descriptor.
  std::thread writer([&] { ASSERT_EQ(write(fds[1], "ping", 4), 4); });
  const bool done = PumpUntil([&] { return !window.UserMessages().empty(); });
  writer.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(got, "ping");
  // Unwatched: more data no longer reaches the callback.
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  Message message{};
  EXPECT_FALSE(PeekNextMessage(message, true));
  EXPECT_EQ(got, "ping");
  // A negative descriptor is refused with -1, where success returns 0.
  EXPECT_EQ(WatchDescriptor(-1, POLLIN, [](std::uint32_t) {}), -1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace platform::test
