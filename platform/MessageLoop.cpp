/*
 * Runs a thread's message loop on its own MessageQueue. NextMessage blocks in Fetch and reports
 * false at WM_QUIT. Dispatch calls the target window's WindowProc, and RunMessageLoop repeats the
 * two until quit. Modal loops nest on the same queue: RunModalLoop pushes a frame, and
 * EndModalLoop marks only the innermost one. Timers go to whichever queue owns the window, found
 * through the window tree.
 */
#include "platform/MessageIds.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/WindowTree.h"

namespace platform {

namespace {

// The thread-local queue is made on the first call and lives as long as the thread.
MessageQueue& ThisQueue() { return *MessageQueue::ForThisThread(); }

// Keeps the modal frame stack right even when a window procedure throws.
class ModalFrameScope {
 public:
  // Pushing here and popping in the destructor keep the stack balanced when WindowProc throws, so
  // EndModalLoop never marks a frame whose stack object is gone.
  ModalFrameScope(MessageQueue& queue, MessageQueue::ModalFrame& frame) : m_queue(queue) {
    m_queue.ModalFrames().push_back(&frame);
  }
  ~ModalFrameScope() { m_queue.ModalFrames().pop_back(); }
  ModalFrameScope(const ModalFrameScope&) = delete;
  ModalFrameScope& operator=(const ModalFrameScope&) = delete;

 private:
  MessageQueue& m_queue;
};

}  // namespace

bool StartTimer(WindowHandle window, std::uint64_t id, std::uint32_t periodMs) {
  const std::shared_ptr<MessageQueue> queue = WindowTree::Instance().QueueOf(window);
  if (queue == nullptr) return false;
  queue->StartTimer(window, id, periodMs, WM_TIMER, false);
  return true;
}

bool StopTimer(WindowHandle window, std::uint64_t id) {
  const std::shared_ptr<MessageQueue> queue = WindowTree::Instance().QueueOf(window);
  return queue != nullptr && queue->StopTimer(window, id, WM_TIMER);
}

bool NextMessage(Message& out) {
  ThisQueue().Fetch(out, true, true);
  // A blocking Fetch always fills `out`; the WM_QUIT it returns carries the exit code in wParam,
  // which RunMessageLoop returns.
  return out.message != WM_QUIT;
}

bool PeekNextMessage(Message& out, bool remove) { return ThisQueue().Fetch(out, remove, false); }

LParam Dispatch(const Message& message) {
  Window* window = WindowFromHandle(message.window);
  const std::shared_ptr<MessageQueue> queue = WindowTree::Instance().QueueOf(message.window);
  // A window whose queue belongs to another thread is not run here; the result is 0, as for a
  // missing window.
  if (window == nullptr || queue == nullptr || !queue->IsOwnedByCaller()) return 0;
  return window->WindowProc(message.message, message.wParam, message.lParam);
}

int RunMessageLoop() {
  Message message{};
  while (NextMessage(message)) Dispatch(message);
  return static_cast<int>(message.wParam);
}

void QuitMessageLoop(int exitCode) { ThisQueue().RequestQuit(exitCode); }

int RunModalLoop(Window& window, const std::function<bool(const Message&)>& filter) {
  const WindowHandle handle = window.Handle();
  if (handle == 0) return -1;
  MessageQueue& queue = ThisQueue();
  MessageQueue::ModalFrame frame;
  ModalFrameScope scope(queue, frame);
  while (!frame.ended) {
    // A dispatched message may have destroyed the window or let its handle name another; the loop
    // then ends with -1.
    if (WindowFromHandle(handle) != &window) return -1;
    Message message{};
    if (!NextMessage(message)) {
      // The quit belongs to the outer loop: ask again so that it sees it too.
      QuitMessageLoop(static_cast<int>(message.wParam));
      return -1;
    }
    // A filter returning true consumes the message.
    if (filter && filter(message)) continue;
    Dispatch(message);
  }
  return frame.code;
}

void EndModalLoop(int code) {
  std::vector<MessageQueue::ModalFrame*>& frames = ThisQueue().ModalFrames();
  if (frames.empty()) return;
  frames.back()->ended = true;
  frames.back()->code = code;
}

}  // namespace platform
