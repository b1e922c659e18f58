#include "platform/InputFocus.h"

#include "platform/MessageIds.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace platform {

namespace {

InputState& ThisThreadInput() { return MessageQueue::ForThisThread()->Input(); }

bool IsWindowOfThisThread(WindowHandle window) {
  const std::shared_ptr<MessageQueue> queue = WindowTree::Instance().QueueOf(window);
  return queue != nullptr && queue->IsOwnedByCaller();
}

// Gives one of this thread's input roles (focus, capture, active window) to `window`; false,
// and the role left where it is, when `window` holds it already or belongs to another thread.
bool Reassign(WindowHandle& holder, WindowHandle window) {
  if (window == holder || !IsWindowOfThisThread(window)) return false;
  holder = window;
  return true;
}

}  // namespace

WindowHandle SetFocus(WindowHandle window) {
  InputState& input = ThisThreadInput();
  const WindowHandle previous = input.focus;
  if (!Reassign(input.focus, window)) return previous;
  if (previous != 0) SendToWindow(previous, WM_KILLFOCUS, window, 0);
  // The window that lost the focus may have moved it again.
  if (input.focus == window) SendToWindow(window, WM_SETFOCUS, previous, 0);
  return previous;
}

WindowHandle FocusWindow() { return ThisThreadInput().focus; }

WindowHandle SetCapture(WindowHandle window) {
  InputState& input = ThisThreadInput();
  const WindowHandle previous = input.capture;
  if (!Reassign(input.capture, window)) return previous;
  if (previous != 0) SendToWindow(previous, WM_CAPTURECHANGED, 0, static_cast<LParam>(window));
  return previous;
}

void ReleaseCapture() {
  InputState& input = ThisThreadInput();
  const WindowHandle previous = input.capture;
  input.dragging = 0;
  if (previous == 0) return;
  input.capture = 0;
  SendToWindow(previous, WM_CAPTURECHANGED, 0, 0);
}

WindowHandle CaptureWindow() { return ThisThreadInput().capture; }

WindowHandle SetActiveWindow(WindowHandle topLevel) {
  InputState& input = ThisThreadInput();
  const WindowHandle previous = input.active;
  if (!Reassign(input.active, topLevel)) return previous;
  if (previous != 0) {
    SendToWindow(previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(topLevel));
  }
  SendToWindow(topLevel, WM_ACTIVATE, WA_ACTIVE, static_cast<LParam>(previous));
  return previous;
}

WindowHandle ActiveWindow() { return ThisThreadInput().active; }

void EndCaptionDrag() {
  if (ThisThreadInput().dragging != 0) ReleaseCapture();
}

}  // namespace platform
