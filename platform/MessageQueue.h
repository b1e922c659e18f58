#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Geometry.h"
#include "platform/InputEvent.h"
#include "platform/Message.h"

namespace platform {

// Who holds the mouse and the keyboard on one thread. Owner thread only.
struct InputState {
  WindowHandle capture = 0;
  WindowHandle focus = 0;
  WindowHandle active = 0;  // top-level
  WindowHandle hover = 0;   // the window the mouse is over, told of WM_MOUSELEAVE
  // A top-level window following the mouse after WM_NCLBUTTONDOWN with HTCAPTION, and
  // where the mouse grabbed it (screen point minus the window's origin).
  WindowHandle dragging = 0;
  Point dragGrab;
};

// The message queue of one thread, and the one wait of that thread's loop.
// Messages are taken from ordered sources: posted messages in the order posted, then
// input (mouse and keys; raw input events are routed by the input router when they are
// fetched, consecutive mouse moves merged), then a quit request, then
// paints and timers, which are not messages until fetched: a window with an invalid
// area gets one WM_PAINT however often it was invalidated, and a slow loop gets one
// WM_TIMER per timer rather than a backlog. Messages sent within the thread never queue:
// they are calls.
// The wait covers the wake descriptor (posts and timer changes from other threads; posts
// from other processes arrive that way too) and the descriptors modules watch; it has a
// timeout only while a timer is pending on the system clock.
class MessageQueue {
 public:
  // The calling thread's queue, created on first use.
  static const std::shared_ptr<MessageQueue>& ForThisThread();
  // Makes every waiting queue look at its timers again (the clock was changed).
  static void WakeAll();

  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  bool IsOwnedByCaller() const { return std::this_thread::get_id() == m_owner; }
  // Makes the wait's descriptors if the queue was made without them (the process was out
  // of descriptors); false, with errno set, while they cannot be made. Owner thread only.
  bool MakeWait();

  // Any thread. False when the queue already holds as many posts as it takes.
  bool Post(const Message& message);
  // Input already addressed to a window.
  void PostInput(const Message& message);
  // Input as the backend reported it, for the router installed below.
  void PostInputEvent(const InputEvent& event);
  // Owner thread; an empty function removes it (raw input then waits).
  void SetInputRouter(std::function<void(const InputEvent&)> router);
  // `message` is what the timer produces when due (WM_TIMER with wParam = id, or an
  // internal one such as WM_MOUSEHOVER with its lParam); a one-shot timer ends when fetched.
  void StartTimer(WindowHandle window, std::uint64_t id, std::uint32_t periodMs,
                  std::uint32_t message, bool once, LParam lParam = 0);
  bool StopTimer(WindowHandle window, std::uint64_t id, std::uint32_t message);
  void RequestPaint(WindowHandle window);
  // Drops the window's queued messages, paint request and timers.
  void ForgetWindow(WindowHandle window);

  // Owner thread only.
  void RequestQuit(int exitCode);
  bool Fetch(Message& out, bool remove, bool block);
  int Watch(int fd, std::uint32_t pollEvents, std::function<void(std::uint32_t)> onReady);
  void Unwatch(int fd);
  InputState& Input() { return m_input; }

  // Nested modal loops of this thread, innermost last.
  struct ModalFrame {
    bool ended = false;
    int code = 0;
  };
  std::vector<ModalFrame*>& ModalFrames() { return m_modalFrames; }

 private:
  struct Timer {
    WindowHandle window;
    std::uint64_t id;
    std::uint32_t message;
    LParam lParam;
    std::uint32_t periodMs;
    bool once;
    std::uint64_t dueMs;
    std::uint64_t serial;  // orders timers due at the same moment by when they were set
  };
  struct Watcher {
    std::function<void(std::uint32_t)> onReady;
  };

  // False with `raw` set when a raw input event must be routed first.
  bool TakeReadyLocked(Message& out, bool remove, std::optional<InputEvent>& raw);
  bool TakeTimerLocked(Message& out, bool remove);
  int TimeoutLocked() const;
  void Wait(int timeoutMs);
  void Wake();

  std::mutex m_mutex;
  std::deque<Message> m_posted;
  std::deque<Message> m_inputQueue;
  std::deque<InputEvent> m_inputEvents;
  std::function<void(const InputEvent&)> m_inputRouter;
  std::vector<WindowHandle> m_paintRequests;  // in the order first requested
  std::vector<Timer> m_timers;
  std::uint64_t m_timerSerial = 0;
  bool m_quitPending = false;
  int m_quitCode = 0;

  const std::thread::id m_owner;
  int m_epollFd = -1;
  int m_wakeFd = -1;
  std::atomic<bool> m_wakePending{false};
  std::uint32_t m_fetchCount = 0;
  std::unordered_map<int, std::shared_ptr<Watcher>> m_watchers;
  std::vector<ModalFrame*> m_modalFrames;
  InputState m_input;
};

}  // namespace platform
