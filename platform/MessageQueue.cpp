/*
 * Holds one thread's queue. Any thread may add posts, input, paint requests and timers under
 * m_mutex and then wake the owner. The owner's Fetch takes one message at a time in source order,
 * waiting in an epoll set that holds the wake eventfd and watched descriptors. Paints and timers
 * stay records until fetched, so repeats collapse into one message. A process-wide list of live
 * queues lets WakeAll rouse each one.
 */
#include "platform/MessageQueue.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/FileDescriptor.h"
#include "platform/MessageIds.h"
#include "platform/WindowTree.h"

namespace platform {

namespace {

// Shortest timer period, so that a zero period cannot starve everything else.
constexpr std::uint32_t kMinimumTimerPeriodMs = 10;
// Sets the size of Wait's event array; descriptors beyond it that are still ready are reported by
// a later wait.
constexpr int kMaxEventsPerWait = 16;

// While a queue always has messages ready it still looks at its descriptors this often,
// so display input and device reads are not starved by a stream of posts.
constexpr std::uint32_t kFetchesBetweenPolls = 8;

// EventTag puts the source in the high 32 bits of the epoll data and the descriptor in the low 32.
// For example, watched fd 7 becomes 0x0000000300000007, which lets Wait tell the wake eventfd from
// watched descriptors.
enum class Source : std::uint32_t { kWake = 1, kWatched = 3 };

// As many posted messages as a queue of the system's own platform holds; more are refused,
// so a flood cannot take all memory while the owner is busy.
constexpr std::size_t kMaxPostedMessages = 10000;

// Guards the live-queue list, which constructors, destructors and WakeAll change or read from any
// thread.
std::mutex g_queuesMutex;
std::vector<MessageQueue*>& LiveQueues() {
  // The vector is never destroyed, so a queue destroyed late in process exit can still erase
  // itself from it.
  static auto* const queues = new std::vector<MessageQueue*>();
  return *queues;
}

std::uint64_t EventTag(Source source, int fd) {
  return (static_cast<std::uint64_t>(source) << 32) | static_cast<std::uint32_t>(fd);
}

}  // namespace

const std::shared_ptr<MessageQueue>& MessageQueue::ForThisThread() {
  thread_local const std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
  return queue;
}

MessageQueue::MessageQueue() : m_owner(std::this_thread::get_id()) {
  // A failure here is tolerated; Fetch and Watch call MakeWait again.
  MakeWait();
  std::lock_guard lock(g_queuesMutex);
  LiveQueues().push_back(this);
}

bool MessageQueue::MakeWait() {
  if (m_epollFd >= 0 && m_wakeFd >= 0) return true;
  // An existing descriptor is reused. Both are cleared from the members first, so a failed setup
  // leaves neither recorded while the wrappers close them.
  FileDescriptor epoll(m_epollFd >= 0 ? m_epollFd : epoll_create1(EPOLL_CLOEXEC));
  FileDescriptor wake(m_wakeFd >= 0 ? m_wakeFd : eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  m_epollFd = m_wakeFd = -1;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = EventTag(Source::kWake, wake.Get());
  if (!epoll.IsOpen() || !wake.IsOpen() ||
      epoll_ctl(epoll.Get(), EPOLL_CTL_ADD, wake.Get(), &event) != 0) {
    // DebugTrace may change errno, and callers read errno after a false result.
    const int error = errno;
    DebugTrace("platform: cannot make a message queue's wait: %s\n", std::strerror(error));
    errno = error;
    return false;
  }
  // The descriptors are released from the wrappers only once the eventfd is registered.
  m_epollFd = epoll.Release();
  m_wakeFd = wake.Release();
  return true;
}

MessageQueue::~MessageQueue() {
  {
    std::lock_guard lock(g_queuesMutex);
    // The queue leaves the list before its eventfd closes, so WakeAll, under the same mutex, never
    // writes to a closed descriptor.
    std::erase(LiveQueues(), this);
  }
  if (m_epollFd >= 0) close(m_epollFd);
  if (m_wakeFd >= 0) close(m_wakeFd);
}

void MessageQueue::Wake() {
  if (IsOwnedByCaller()) return;  // the owner is not waiting while it runs this
  // One wake is enough until the owner has seen it: a burst of posts costs one write.
  if (m_wakePending.exchange(true)) return;
  const std::uint64_t one = 1;
  while (write(m_wakeFd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void MessageQueue::WakeAll() {
  std::lock_guard lock(g_queuesMutex);
  for (MessageQueue* queue : LiveQueues()) queue->Wake();
}

bool MessageQueue::Post(const Message& message) {
  {
    std::lock_guard lock(m_mutex);
    // Only posts are capped; input, timers and paint requests are not.
    if (m_posted.size() >= kMaxPostedMessages) return false;
    m_posted.push_back(message);
  }
  Wake();
  return true;
}

void MessageQueue::PostInput(const Message& message) {
  {
    std::lock_guard lock(m_mutex);
    // Only the latest position matters to a window that has not yet seen the earlier one.
    if (message.message == WM_MOUSEMOVE && !m_inputQueue.empty()) {
      Message& last = m_inputQueue.back();
      if (last.message == WM_MOUSEMOVE && last.window == message.window &&
          last.wParam == message.wParam) {
        last = message;
        return;
      }
    }
    m_inputQueue.push_back(message);
  }
  Wake();
}

void MessageQueue::PostInputEvent(const InputEvent& event) {
  {
    std::lock_guard lock(m_mutex);
    // Raw moves merge per top-level window, with no wParam check.
    if (event.kind == InputEvent::Kind::kMouseMove && !m_inputEvents.empty()) {
      InputEvent& last = m_inputEvents.back();
      if (last.kind == InputEvent::Kind::kMouseMove && last.topLevel == event.topLevel) {
        last = event;
        return;
      }
    }
    m_inputEvents.push_back(event);
  }
  Wake();
}

void MessageQueue::SetInputRouter(std::function<void(const InputEvent&)> router) {
  std::lock_guard lock(m_mutex);
  m_inputRouter = std::move(router);
}

void MessageQueue::StartTimer(WindowHandle window, std::uint64_t id, std::uint32_t periodMs,
                              std::uint32_t message, bool once, LParam lParam) {
  // For example, a period of 0 becomes 10 ms.
  periodMs = std::max(periodMs, kMinimumTimerPeriodMs);
  {
    std::lock_guard lock(m_mutex);
    // The due time counts from now. The fresh serial places a restarted timer after others due at
    // the same moment.
    const Timer timer{window,         id, message, lParam, periodMs, once, MonotonicMs() + periodMs,
                      ++m_timerSerial};
    auto existing = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
      return t.window == window && t.id == id && t.message == message;
    });
    // A timer is keyed by window, id and message, so the same id under WM_TIMER and under an
    // internal message gives two timers.
    if (existing != m_timers.end()) {
      *existing = timer;
    } else {
      m_timers.push_back(timer);
    }
  }
  Wake();
}

bool MessageQueue::StopTimer(WindowHandle window, std::uint64_t id, std::uint32_t message) {
  std::lock_guard lock(m_mutex);
  return std::erase_if(m_timers, [&](const Timer& t) {
           return t.window == window && t.id == id && t.message == message;
         }) > 0;
}

void MessageQueue::RequestPaint(WindowHandle window) {
  {
    std::lock_guard lock(m_mutex);
    // A window already waiting keeps its place and gets one WM_PAINT.
    if (std::find(m_paintRequests.begin(), m_paintRequests.end(), window) !=
        m_paintRequests.end()) {
      return;
    }
    m_paintRequests.push_back(window);
  }
  Wake();
}

void MessageQueue::ForgetWindow(WindowHandle window) {
  std::lock_guard lock(m_mutex);
  std::erase_if(m_posted, [&](const Message& m) { return m.window == window; });
  std::erase_if(m_inputQueue, [&](const Message& m) { return m.window == window; });
  std::erase_if(m_inputEvents, [&](const InputEvent& e) { return e.topLevel == window; });
  std::erase(m_paintRequests, window);
  std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
}

void MessageQueue::RequestQuit(int exitCode) {
  // There is no Wake because the owner thread is the caller and is not waiting.
  std::lock_guard lock(m_mutex);
  m_quitPending = true;
  m_quitCode = exitCode;
}

bool MessageQueue::TakeReadyLocked(Message& out, bool remove, std::optional<InputEvent>& raw) {
  // Posts come before input; when `remove` is false the message is left for the next fetch.
  for (std::deque<Message>* source : {&m_posted, &m_inputQueue}) {
    if (source->empty()) continue;
    out = source->front();
    if (remove) source->pop_front();
    return true;
  }
  // A raw event is taken only while a router is installed. It is removed even when peeking,
  // because routing turns it into queued messages.
  if (!m_inputEvents.empty() && m_inputRouter) {
    raw = std::move(m_inputEvents.front());
    m_inputEvents.pop_front();
    return false;
  }
  // The quit comes after posts and input but before paints and timers; a peek leaves it pending.
  if (m_quitPending) {
    out = Message{0, WM_QUIT, static_cast<WParam>(m_quitCode), 0, TickCount()};
    if (remove) m_quitPending = false;
    return true;
  }
  if (!m_paintRequests.empty()) {
    out = Message{m_paintRequests.front(), WM_PAINT, 0, 0, TickCount()};
    if (remove) m_paintRequests.erase(m_paintRequests.begin());
    return true;
  }
  return TakeTimerLocked(out, remove);
}

bool MessageQueue::TakeTimerLocked(Message& out, bool remove) {
  const std::uint64_t now = MonotonicMs();
  auto next = m_timers.end();
  for (auto timer = m_timers.begin(); timer != m_timers.end(); ++timer) {
    // Picks the earliest due timer, with ties going to the smaller serial: two timers both due at
    // 100 with serials 3 and 5 yield serial 3 first.
    if (timer->dueMs <= now &&
        (next == m_timers.end() ||
         std::tie(timer->dueMs, timer->serial) < std::tie(next->dueMs, next->serial))) {
      next = timer;
    }
  }
  if (next == m_timers.end()) return false;
  out = Message{next->window, next->message, static_cast<WParam>(next->id), next->lParam,
                TickCount()};
  if (!remove) return true;
  if (next->once) {
    m_timers.erase(next);
  } else {
    // The next period counts from the fetch, not the missed due time. For example, due 100, period
    // 50 and fetched at 230 gives next due 280, one message rather than a backlog.
    next->dueMs = now + next->periodMs;
  }
  return true;
}

// Returns -1 to wait without limit and 0 when a timer is already due. The cap of 1<<30 ms keeps
// the result in an int.
int MessageQueue::TimeoutLocked() const {
  if (m_timers.empty()) return -1;
  const std::uint64_t now = MonotonicMs();
  std::uint64_t earliest = m_timers.front().dueMs;
  for (const Timer& timer : m_timers) earliest = std::min(earliest, timer.dueMs);
  if (earliest <= now) return 0;
  // A manual clock moves only when a test advances it, and that wakes us.
  if (ClockIsManual()) return -1;
  return static_cast<int>(std::min<std::uint64_t>(earliest - now, 1u << 30));
}

bool MessageQueue::Fetch(Message& out, bool remove, bool block) {
  // Without its wait a loop would spin; it ends instead, and says why.
  if (!MakeWait()) {
    std::lock_guard lock(m_mutex);
    std::optional<InputEvent> raw;  // no display runs without descriptors either
    if (TakeReadyLocked(out, remove, raw)) return true;
    if (!block) return false;
    std::fprintf(stderr, "pv37: the message loop cannot wait for messages: %s\n",
                 std::strerror(errno));
    // The loop then ends with exit code 1.
    out = Message{0, WM_QUIT, 1, 0, TickCount()};
    return true;
  }
  // On every eighth fetch, descriptors are polled with no timeout, so watchers still run while
  // messages keep arriving.
  if (++m_fetchCount % kFetchesBetweenPolls == 0) Wait(0);
  bool waited = false;
  for (;;) {
    int timeout = 0;
    std::optional<InputEvent> raw;
    // The router is copied out and called without m_mutex, since routing may post to this queue
    // and take the lock.
    std::function<void(const InputEvent&)> router;
    {
      std::lock_guard lock(m_mutex);
      if (TakeReadyLocked(out, remove, raw)) return true;
      if (raw) router = m_inputRouter;
      if (block) timeout = TimeoutLocked();
    }
    if (raw) {
      // Routing may send messages and queue the input it produced; look again after it.
      router(*raw);
      continue;
    }
    // A non-blocking fetch polls descriptors once with zero timeout, checks the sources again, and
    // only then reports nothing.
    if (!block && waited) return false;
    Wait(block ? timeout : 0);
    waited = true;
  }
}

void MessageQueue::Wait(int timeoutMs) {
  epoll_event events[kMaxEventsPerWait];
  // An error such as EINTR gives a negative count; nothing is handled, and Fetch loops to look
  // again.
  const int count = epoll_wait(m_epollFd, events, kMaxEventsPerWait, timeoutMs);
  for (int i = 0; i < count; ++i) {
    const auto source = static_cast<Source>(events[i].data.u64 >> 32);
    const int fd = static_cast<int>(events[i].data.u64 & 0xFFFFFFFFu);
    switch (source) {
      case Source::kWake: {
        std::uint64_t counter = 0;
        // Reading the eventfd resets its counter to zero, so it stops being ready.
        [[maybe_unused]] const ssize_t n = read(m_wakeFd, &counter, sizeof counter);
        // Cleared after the read: a post between the two finds it set and writes nothing,
        // and the fetch after this wait takes it anyway.
        m_wakePending = false;
        break;
      }
      case Source::kWatched: {
        auto found = m_watchers.find(fd);
        if (found == m_watchers.end()) break;  // unwatched by an earlier callback
        // The copy keeps the watcher alive even if its own callback unwatches the descriptor.
        const std::shared_ptr<Watcher> watcher = found->second;
        watcher->onReady(events[i].events);
        break;
      }
    }
  }
}

int MessageQueue::Watch(int fd, std::uint32_t pollEvents,
                        std::function<void(std::uint32_t)> onReady) {
  if (fd < 0 || !onReady) {
    errno = EBADF;
    return -1;
  }
  if (!MakeWait()) return -1;
  epoll_event event{};
  event.events = pollEvents;
  event.data.u64 = EventTag(Source::kWatched, fd);
  // Watching a known descriptor again modifies its registration and replaces its callback.
  const bool known = m_watchers.contains(fd);
  if (epoll_ctl(m_epollFd, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &event) != 0) return -1;
  m_watchers[fd] = std::make_shared<Watcher>(Watcher{std::move(onReady)});
  return 0;
}

void MessageQueue::Unwatch(int fd) {
  // An unknown descriptor is ignored.
  if (m_watchers.erase(fd) == 0) return;
  epoll_ctl(m_epollFd, EPOLL_CTL_DEL, fd, nullptr);
}

}  // namespace platform
