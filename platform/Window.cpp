/*
 * Implements the base window: each Window object holds only its handle, while its parent, owner,
 * title, rectangle, styles, region and cursor live in the process-wide WindowTree, read with Get
 * and changed with Modify. Setters change that state, then ask for repainting through the
 * installed WindowDisplay (a child through its parent, a top-level window by telling the display)
 * and send the matching messages to the window itself. WindowProc turns each message into a call
 * of an overridable handler. A parent must belong to the calling thread, and a derived class must
 * call Destroy in its own destructor, which the base destructor checks.
 */
#include "platform/Window.h"

#include <cstdio>
#include <cstdlib>

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/MessageQueue.h"
#include "platform/ProcessLink.h"
#include "platform/WindowDisplay.h"

namespace platform {

namespace {

// False for a handle the tree has no queue for, as well as for a window served by another thread.
bool BelongsToCallingThread(WindowHandle handle) {
  const std::shared_ptr<MessageQueue> queue = WindowTree::Instance().QueueOf(handle);
  return queue != nullptr && queue->IsOwnedByCaller();
}

// A derived window that is still alive when the base destructor runs has lost its
// handlers: its WM_DESTROY reaches only the base, so whatever it meant to release there
// stays held. Debug and sanitizer builds stop at the mistake instead.
void ReportDestroyedTooLate(const std::type_info& type) {
#if !defined(NDEBUG) || defined(PV37_WINDOW_CHECKS)
  std::fprintf(stderr,
               "platform: a window of type %s was still alive when the base Window destructor "
               "ran; call Destroy() in its own destructor\n",
               type.name());
  std::abort();
#else
  (void)type;
#endif
}

}  // namespace

Window::Window() = default;

// A window made as a plain Window, or one already destroyed (handle 0), passes the check; only a
// derived object that still has a handle is reported.
Window::~Window() {
  if (m_handle != 0 && m_createdAs != nullptr && *m_createdAs != typeid(Window)) {
    ReportDestroyedTooLate(*m_createdAs);
  }
  Destroy();
}

// False when this object already has a window, the parent is served by another thread, the
// thread's queue cannot wait, or the WM_CREATE handler refuses.
bool Window::Create(std::u16string_view title, const Rect& rect, WindowHandle parent,
                    WindowHandle owner, std::uint32_t style, std::uint32_t exStyle) {
  if (m_handle != 0) return false;
  if (parent != 0 && !BelongsToCallingThread(parent)) return false;
  // A window whose thread cannot wait for messages could never be served.
  if (!MessageQueue::ForThisThread()->MakeWait()) return false;
  // Without a usable runtime folder the window still works inside this process; the
  // reason has been reported on stderr.
  ProcessLink::Instance().Attach();
  WindowState state;
  state.parent = parent;
  // A child has no owner and no extended styles; only top-level windows keep them.
  state.owner = parent != 0 ? 0 : owner;
  state.title = title;
  state.rect = rect;
  // The window enters the tree hidden, and WS_VISIBLE is applied by Show after WM_CREATE
  // succeeded, so WM_SHOWWINDOW is sent and the window painted as for any later showing.
  state.style = (style & ~WS_VISIBLE) | (parent != 0 ? WS_CHILD : 0);
  state.exStyle = parent != 0 ? 0 : exStyle;
  // Taken here, after construction ended, so it names the most-derived type for the destructor's
  // check.
  m_createdAs = &typeid(*this);
  m_handle = WindowTree::Instance().Add(*this, std::move(state));
  // OnCreate returning false gives -1, and the half-made window is removed again with a full
  // Destroy.
  if (WindowProc(WM_CREATE, 0, 0) == -1) {
    Destroy();
    return false;
  }
  // A handler may have destroyed the window during WM_CREATE, which leaves m_handle 0; then it is
  // neither shown nor reported as created.
  if ((style & WS_VISIBLE) != 0 && m_handle != 0) Show(SW_SHOW);
  return m_handle != 0;
}

// m_destroying stops a handler or a dependent from destroying this window again while it is being
// torn down. The state is read first, so the area in the parent and the top-level notice can still
// use it after the window leaves the tree.
void Window::Destroy() {
  if (m_handle == 0 || m_destroying) return;
  m_destroying = true;
  const WindowHandle handle = m_handle;
  WindowTree& tree = WindowTree::Instance();
  const std::optional<WindowState> state = tree.Get(handle);
  if (state && state->parent != 0 && tree.IsShown(handle)) InvalidateInParent(state->rect);
  // Sent while the handle is still in the tree, so OnDestroy can still query the window; its
  // dependents go only afterwards.
  WindowProc(WM_DESTROY, 0, 0);
  // Both lists are copied before any dependent is destroyed, so dependents removing themselves do
  // not disturb the loop.
  for (const auto& dependents : {tree.ChildrenOf(handle), tree.OwnedBy(handle)}) {
    for (const WindowHandle dependent : dependents) {
      Window* window = tree.Find(dependent);
      // Dependents served by another thread are not destroyed from here.
      if (window != nullptr && BelongsToCallingThread(dependent)) window->Destroy();
    }
  }
  // Only this thread's input state is cleared, so no capture, focus, activation, hover or drag is
  // left pointing at the removed handle.
  InputState& input = MessageQueue::ForThisThread()->Input();
  for (WindowHandle* holder : {&input.capture, &input.focus, &input.active, &input.hover}) {
    if (*holder == handle) *holder = 0;
  }
  if (input.dragging == handle) input.dragging = 0;
  tree.Remove(handle);
  m_handle = 0;
  // With m_handle 0 and the flag cleared, the same object can be created again.
  m_destroying = false;
  if (state && state->parent == 0) {
    if (WindowDisplay* display = InstalledWindowDisplay()) display->TopLevelChanged(handle);
  }
}

WindowHandle Window::Parent() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->parent : 0;
}

WindowHandle Window::Owner() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->owner : 0;
}

std::vector<WindowHandle> Window::Children() const {
  return WindowTree::Instance().ChildrenOf(m_handle);
}

std::u16string Window::Title() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->title : std::u16string();
}

void Window::SetTitle(std::u16string_view title) {
  // Modify fails for a handle the tree does not know, and then nothing is repainted or reported.
  if (!WindowTree::Instance().Modify(m_handle, [&](WindowState& s) { s.title = title; })) return;
  Invalidate();
  NotifyTopLevelChanged();
}

Rect Window::WindowRect() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->rect : Rect{};
}

// Same size as the window rectangle, placed at 0,0; no frame or caption is taken off.
Rect Window::ClientRect() const {
  const Rect rect = WindowRect();
  return Rect{0, 0, rect.Width(), rect.Height()};
}

void Window::SetWindowRect(const Rect& rect) {
  Rect old;
  WindowHandle parent = 0;
  // Takes the old rectangle and the parent in the same Modify that stores the new one; `old ==
  // rect` is only reached once Modify succeeded, so `old` is filled.
  if (!WindowTree::Instance().Modify(m_handle,
                                     [&](WindowState& s) {
                                       old = s.rect;
                                       parent = s.parent;
                                       s.rect = rect;
                                     }) ||
      old == rect) {
    return;
  }
  // A child's old and new areas are both repainted in its parent, covering the place it left and
  // the place it now takes.
  if (parent != 0) {
    InvalidateInParent(old);
    InvalidateInParent(rect);
  } else {
    NotifyTopLevelChanged();
  }
  // WM_MOVE only when the origin changed and WM_SIZE only when the size did: moving a child from
  // (0,0) to (5,0) at the same size sends WM_MOVE alone.
  if (old.TopLeft() != rect.TopLeft())
    SendToWindow(m_handle, WM_MOVE, 0, PackPoint(rect.TopLeft()));
  if (old.Width() != rect.Width() || old.Height() != rect.Height()) {
    SendToWindow(m_handle, WM_SIZE, SIZE_RESTORED,
                 static_cast<LParam>(PackWords(static_cast<std::uint32_t>(rect.Width()),
                                               static_cast<std::uint32_t>(rect.Height()))));
    // A top-level window repaints itself after a resize; a child's new area was already repainted
    // through its parent above.
    if (parent == 0) Invalidate();
  }
}

Point Window::ClientToScreen(Point p) const {
  return p + WindowTree::Instance().ScreenOrigin(m_handle);
}

Point Window::ScreenToClient(Point p) const {
  return p - WindowTree::Instance().ScreenOrigin(m_handle);
}

std::uint32_t Window::Style() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->style : 0;
}

bool Window::IsVisible() const { return (Style() & WS_VISIBLE) != 0; }
bool Window::IsMinimized() const { return (Style() & WS_MINIMIZE) != 0; }
// Unlike the two above, this one needs a handle, because Style of an unknown handle is 0 and would
// otherwise read as enabled.
bool Window::IsEnabled() const { return m_handle != 0 && (Style() & WS_DISABLED) == 0; }

// Any command but SW_HIDE makes the window visible. SW_MINIMIZE and SW_SHOWMINIMIZED set the
// minimized style, SW_RESTORE and SW_SHOWNORMAL clear it, and other commands keep it, so SW_SHOW
// on a minimized window leaves it minimized.
void Window::Show(int command) {
  const bool visible = command != SW_HIDE;
  const bool minimized = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
  std::uint32_t before = 0, after = 0;
  WindowHandle parent = 0;
  Rect rect;
  if (!WindowTree::Instance().Modify(m_handle,
                                     [&](WindowState& s) {
                                       before = s.style;
                                       parent = s.parent;
                                       rect = s.rect;
                                       s.style = visible ? (s.style | WS_VISIBLE)
                                                         : (s.style & ~WS_VISIBLE);
                                       if (minimized) s.style |= WS_MINIMIZE;
                                       if (command == SW_RESTORE || command == SW_SHOWNORMAL)
                                         s.style &= ~WS_MINIMIZE;
                                       after = s.style;
                                     }) ||
      before == after) {
    return;
  }
  const bool shownChanged = ((before ^ after) & WS_VISIBLE) != 0;
  if (shownChanged) {
    SendToWindow(m_handle, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    // A window that is hidden while it holds the mouse capture gives it up.
    if (!visible && CaptureWindow() == m_handle) ReleaseCapture();
  }
  if (((before ^ after) & WS_MINIMIZE) != 0) {
    // Minimizing sends size 0; restoring sends the stored width and height.
    SendToWindow(m_handle, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                 minimized
                     ? 0
                     : static_cast<LParam>(PackWords(static_cast<std::uint32_t>(rect.Width()),
                                                     static_cast<std::uint32_t>(rect.Height()))));
  }
  if (parent != 0) {
    InvalidateInParent(rect);
  } else {
    NotifyTopLevelChanged();
  }
  // Only a window being shown repaints itself; a hidden one could not be painted anyway.
  if (visible) Invalidate();
}

void Window::SetEnabled(bool enabled) {
  // Stays false when Modify cannot find the window, so nothing is sent.
  bool changed = false;
  WindowTree::Instance().Modify(m_handle, [&](WindowState& s) {
    const std::uint32_t style = enabled ? (s.style & ~WS_DISABLED) : (s.style | WS_DISABLED);
    changed = style != s.style;
    s.style = style;
  });
  if (!changed) return;
  SendToWindow(m_handle, WM_ENABLE, enabled ? 1 : 0, 0);
  Invalidate();
}

bool Window::IsTopMost() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state && (state->exStyle & WS_EX_TOPMOST) != 0;
}

void Window::SetTopMost(bool topMost) {
  WindowHandle parent = 0;
  WindowTree::Instance().Modify(m_handle, [&](WindowState& s) {
    parent = s.parent;
    // Only top-level windows take the topmost flag; for a child the call changes nothing.
    if (s.parent == 0) {
      s.exStyle = topMost ? (s.exStyle | WS_EX_TOPMOST) : (s.exStyle & ~WS_EX_TOPMOST);
    }
  });
  if (parent == 0) NotifyTopLevelChanged();
}

void Window::SetRegion(std::shared_ptr<const Region> region) {
  WindowHandle parent = 0;
  Rect rect;
  // The region is stored shared and is never changed through this pointer.
  if (!WindowTree::Instance().Modify(m_handle, [&](WindowState& s) {
        parent = s.parent;
        rect = s.rect;
        s.region = std::move(region);
      })) {
    return;
  }
  if (parent != 0) {
    InvalidateInParent(rect);
  } else {
    NotifyTopLevelChanged();
    Invalidate();
  }
}

std::shared_ptr<const Region> Window::GetRegion() const {
  const auto state = WindowTree::Instance().Get(m_handle);
  return state ? state->region : nullptr;
}

void Window::SetCursor(Cursor cursor) {
  WindowTree::Instance().Modify(m_handle, [&](WindowState& s) { s.cursor = cursor; });
}

void Window::BringToTop() {
  WindowTree& tree = WindowTree::Instance();
  // The tree reorders the window among its siblings first; the repaint or display notice then
  // shows the new order.
  tree.BringToTop(m_handle);
  const auto state = tree.Get(m_handle);
  if (!state) return;
  if (state->parent != 0) {
    Invalidate();
  } else {
    NotifyTopLevelChanged();
  }
}

// `area` is in client coordinates. Nothing happens without an installed display or while the
// window is not shown. The clipped area is moved into top-level coordinates, so for a child whose
// origin in its top-level is (10,10) the client point (0,0) becomes (10,10), and the paint request
// goes to the top-level window's queue, which may be another thread's.
void Window::InvalidateRect(const Rect& area) {
  WindowDisplay* display = InstalledWindowDisplay();
  WindowTree& tree = WindowTree::Instance();
  if (display == nullptr || !tree.IsShown(m_handle)) return;
  const Rect clipped = area.Intersect(ClientRect());
  if (clipped.IsEmpty()) return;
  const WindowHandle topLevel = tree.TopLevelOf(m_handle);
  display->Invalidate(topLevel, clipped.Offset(tree.OriginInTopLevel(m_handle)));
  if (const std::shared_ptr<MessageQueue> queue = tree.QueueOf(topLevel)) {
    queue->RequestPaint(topLevel);
  }
}

void Window::Invalidate() { InvalidateRect(ClientRect()); }

// `rectInParent` is in the parent's client coordinates; a window without a parent repaints nothing
// here.
void Window::InvalidateInParent(const Rect& rectInParent) {
  Window* parent = WindowFromHandle(Parent());
  if (parent != nullptr) parent->InvalidateRect(rectInParent);
}

void Window::NotifyTopLevelChanged() {
  if (WindowDisplay* display = InstalledWindowDisplay()) display->TopLevelChanged(m_handle);
}

LParam Window::WindowProc(std::uint32_t message, WParam wParam, LParam lParam) {
  // All three readings are made for every message, even those whose parameters mean something
  // else.
  const Point point = UnpackPoint(static_cast<std::uint64_t>(lParam));
  const auto keyState = static_cast<std::uint32_t>(wParam);
  const std::uint32_t keyFlags = HighWord(static_cast<std::uint64_t>(lParam));
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PAINT:
      // The queue's paint of a top-level window composes the whole tree, which calls
      // each window's OnPaint with wParam set.
      if (wParam == 0 && Parent() == 0) {
        // Without an installed display a top-level window falls back to its own OnPaint.
        if (WindowDisplay* display = InstalledWindowDisplay()) {
          display->Paint(m_handle);
          return 0;
        }
      }
      OnPaint();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(point, keyState);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point, keyState);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(point, keyState);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(point, keyState);
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(point, keyState);
      return 0;
    case WM_RBUTTONUP:
      OnRButtonUp(point, keyState);
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel delta is the signed high word of wParam, so 0xFF88 means -120; the low word
      // carries the key state.
      OnMouseWheel(static_cast<std::int16_t>(HighWord(wParam)), point, LowWord(wParam));
      return 0;
    case WM_MOUSEHOVER:
      OnMouseHover(point, keyState);
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<std::uint32_t>(wParam), keyFlags);
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<std::uint32_t>(wParam), keyFlags);
      return 0;
    case WM_SYSKEYDOWN:
      OnSysKeyDown(static_cast<std::uint32_t>(wParam), keyFlags);
      return 0;
    case WM_SYSKEYUP:
      OnSysKeyUp(static_cast<std::uint32_t>(wParam), keyFlags);
      return 0;
    case WM_CHAR:
      OnChar(static_cast<char32_t>(wParam), keyFlags);
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_SIZE:
      // Width in the low word and height in the high word, as packed by SetWindowRect and Show.
      OnSize(static_cast<std::uint32_t>(wParam), static_cast<int>(LowWord(lParam)),
             static_cast<int>(HighWord(lParam)));
      return 0;
    case WM_MOVE:
      OnMove(point);
      return 0;
    case WM_SHOWWINDOW:
      OnShowWindow(wParam != 0);
      return 0;
    case WM_ENABLE:
      OnEnable(wParam != 0);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(static_cast<WindowHandle>(wParam));
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(static_cast<WindowHandle>(wParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(LowWord(wParam), static_cast<WindowHandle>(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged(static_cast<WindowHandle>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_COMMAND:
      // A command that OnCommand did not handle goes on to DefaultProc.
      return OnCommand(LowWord(wParam), HighWord(wParam), static_cast<WindowHandle>(lParam))
                 ? 0
                 : DefaultProc(message, wParam, lParam);
    case WM_NCHITTEST:
      return OnNcHitTest(point);
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown(static_cast<std::uint32_t>(wParam), point);
      return 0;
    default:
      // Messages without a handler of their own go to OnMessage, which by default returns
      // DefaultProc's 0.
      return OnMessage(message, wParam, lParam);
  }
}

// A press on the caption starts dragging the top-level window: this window takes the capture, and
// the grab point is the press relative to the top-level window's corner, so a press at (300,210)
// on a window at (250,200) grabs at (50,10).
void Window::OnNcLButtonDown(std::uint32_t hitTest, Point screen) {
  if (hitTest != HTCAPTION) return;
  WindowTree& tree = WindowTree::Instance();
  const WindowHandle topLevel = tree.TopLevelOf(m_handle);
  const auto state = tree.Get(topLevel);
  if (!state) return;
  SetCapture(m_handle);
  InputState& input = MessageQueue::ForThisThread()->Input();
  input.dragging = topLevel;
  input.dragGrab = screen - state->rect.TopLeft();
}

LParam Window::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  return DefaultProc(message, wParam, lParam);
}

// Ignores the message and answers 0.
LParam Window::DefaultProc(std::uint32_t, WParam, LParam) { return 0; }

// Null when no window in the tree has this handle.
Window* WindowFromHandle(WindowHandle handle) { return WindowTree::Instance().Find(handle); }

}  // namespace platform
