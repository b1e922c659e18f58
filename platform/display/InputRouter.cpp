/*
 * Uses the public report methods (MouseMove, Key, Text and the rest) only to fill an InputEvent
 * and post it to the calling thread's queue. When the queue fetches the event it calls Route,
 * which dispatches to a RouteX method that decides the target window and posts or sends window
 * messages. The router keeps button, modifier, cursor and last-click state itself. Capture, hover,
 * dragging, focus and the active window live in the queue's InputState, so anything a handler
 * changes while earlier messages are processed applies to the events routed after them.
 */
#include "platform/display/InputRouter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/KeyCodeTable.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"
#include "platform/MessageQueue.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/display/DisplayBackend.h"
#include "platform/graphics/Region.h"

namespace platform {

namespace {

// Hover timers always use this id. Together with the window and WM_MOUSEHOVER it picks the timer
// that Hover starts and stops.
constexpr std::uint64_t kHoverTimerId = 0;

// Keys whose press also types a control character, as edits expect.
constexpr std::uint32_t kTypingKeys[] = {0x08, 0x09, 0x0D, 0x1B};
// The F10 virtual key is routed as a system key even without Alt.
constexpr std::uint16_t kF10 = 0x79;

MessageQueue& Queue() { return *MessageQueue::ForThisThread(); }

// Keys and text for a window whose top-level window is disabled are dropped, as its mouse
// input is.
WindowHandle KeyboardTarget(const InputState& input) {
  // Keys go to the focused window, or to the active window when nothing has focus. A disabled
  // top-level window drops them.
  const WindowHandle target = input.focus != 0 ? input.focus : input.active;
  WindowTree& tree = WindowTree::Instance();
  const std::optional<WindowState> top = tree.Get(tree.TopLevelOf(target));
  return top && (top->style & WS_DISABLED) == 0 ? target : 0;
}

// A window without a region takes its whole rectangle.
bool RegionHolds(const WindowState& state, Point inWindow) {
  return state.region == nullptr || state.region->Contains(inWindow);
}

// Children are searched from last to first, so the one PaintTree draws last, and therefore on top,
// wins. A disabled or hidden child is skipped with its whole subtree. The point then falls to an
// earlier sibling or to the parent. Example: the point (30,40) over a child at (10,10) becomes
// (20,30) inside it.
WindowHandle HitChild(const WindowState& parent, Point inParent) {
  WindowTree& tree = WindowTree::Instance();
  for (auto child = parent.children.rbegin(); child != parent.children.rend(); ++child) {
    const std::optional<WindowState> state = tree.Get(*child);
    if (!state || (state->style & WS_VISIBLE) == 0 || (state->style & WS_DISABLED) != 0 ||
        !state->rect.Contains(inParent)) {
      continue;
    }
    const Point inChild = inParent - state->rect.TopLeft();
    if (!RegionHolds(*state, inChild)) continue;
    const WindowHandle deeper = HitChild(*state, inChild);
    return deeper != 0 ? deeper : *child;
  }
  return 0;
}

}  // namespace

WindowHandle InputRouter::HitTest(WindowHandle topLevel, Point point) {
  const std::optional<WindowState> state = WindowTree::Instance().Get(topLevel);
  // A disabled top-level window (the owner of an open modal dialog) takes no mouse input.
  if (!state || (state->style & WS_DISABLED) != 0 || !RegionHolds(*state, point)) return 0;
  const WindowHandle child = HitChild(*state, point);
  return child != 0 ? child : topLevel;
}

// Alt is not part of this state. RouteKey reports Alt through KF_ALTDOWN instead.
std::uint32_t InputRouter::KeyState() const {
  return (m_left ? MK_LBUTTON : 0) | (m_right ? MK_RBUTTON : 0) | (m_shift ? MK_SHIFT : 0) |
         (m_control ? MK_CONTROL : 0);
}

void InputRouter::PostMouse(WindowHandle window, std::uint32_t message, Point screen,
                            WParam extraKeys) {
  // lParam carries the point relative to the target's own screen origin, not to its top-level
  // window.
  const Point client = screen - WindowTree::Instance().ScreenOrigin(window);
  Queue().PostInput(
      Message{window, message, KeyState() | extraKeys, PackPoint(client), TickCount()});
}

// A change of window stops the old window's hover timer and posts WM_MOUSELEAVE to it before the
// new window is recorded.
void InputRouter::Hover(WindowHandle window, Point client) {
  InputState& input = Queue().Input();
  if (window != input.hover) {
    if (input.hover != 0) {
      Queue().StopTimer(input.hover, kHoverTimerId, WM_MOUSEHOVER);
      Queue().PostInput(Message{input.hover, WM_MOUSELEAVE, 0, 0, TickCount()});
    }
    input.hover = window;
  }
  if (window == 0) return;
  // Restarted by every move, so it fires once the mouse rests.
  Queue().StartTimer(window, kHoverTimerId, kHoverMs, WM_MOUSEHOVER, true, PackPoint(client));
  // A window that has vanished shows the arrow. The backend is told only when the cursor actually
  // changes.
  const std::optional<WindowState> state = WindowTree::Instance().Get(window);
  const Cursor cursor = state ? state->cursor : Cursor::kArrow;
  if (cursor != m_cursor) {
    m_cursor = cursor;
    m_backend.ShowCursor(cursor);
  }
}

void InputRouter::MouseMove(WindowHandle topLevel, Point point) {
  MouseMove(topLevel, point, point + WindowTree::Instance().ScreenOrigin(topLevel));
}

void InputRouter::MouseMove(WindowHandle topLevel, Point point, Point screen) {
  InputEvent event;
  event.kind = InputEvent::Kind::kMouseMove;
  event.topLevel = topLevel;
  event.point = point;
  event.screen = screen;
  Queue().PostInputEvent(event);
}

void InputRouter::MouseButtonEvent(WindowHandle topLevel, Point point, MouseButton button,
                                   bool down) {
  InputEvent event;
  event.kind = InputEvent::Kind::kButton;
  event.topLevel = topLevel;
  event.point = point;
  event.rightButton = button == MouseButton::kRight;
  event.down = down;
  Queue().PostInputEvent(event);
}

void InputRouter::MouseWheel(WindowHandle topLevel, Point point, int delta) {
  InputEvent event;
  event.kind = InputEvent::Kind::kWheel;
  event.topLevel = topLevel;
  event.point = point;
  event.wheelDelta = delta;
  Queue().PostInputEvent(event);
}

void InputRouter::MouseLeft(WindowHandle topLevel) {
  InputEvent event;
  event.kind = InputEvent::Kind::kMouseLeft;
  event.topLevel = topLevel;
  Queue().PostInputEvent(event);
}

void InputRouter::Key(std::uint8_t usage, bool down, bool repeat) {
  InputEvent event;
  event.kind = InputEvent::Kind::kKey;
  event.usage = usage;
  event.down = down;
  event.repeat = repeat;
  Queue().PostInputEvent(event);
}

void InputRouter::Text(std::u16string_view text) {
  InputEvent event;
  event.kind = InputEvent::Kind::kText;
  event.text = text;
  Queue().PostInputEvent(event);
}

void InputRouter::Composition(std::u16string_view text, std::size_t cursor) {
  InputEvent event;
  event.kind = InputEvent::Kind::kComposition;
  event.text = text;
  event.compositionCursor = cursor;
  Queue().PostInputEvent(event);
}

void InputRouter::Route(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kMouseMove:
      RouteMove(event);
      break;
    case InputEvent::Kind::kButton:
      RouteButton(event);
      break;
    case InputEvent::Kind::kWheel:
      RouteWheel(event);
      break;
    case InputEvent::Kind::kMouseLeft:
      RouteLeft(event);
      break;
    case InputEvent::Kind::kKey:
      RouteKey(event);
      break;
    case InputEvent::Kind::kText:
      RouteText(event);
      break;
    case InputEvent::Kind::kComposition:
      RouteComposition(event);
      break;
  }
}

void InputRouter::RouteMove(const InputEvent& event) {
  const WindowHandle topLevel = event.topLevel;
  const Point point = event.point, screen = event.screen;
  InputState& input = Queue().Input();
  // During a caption drag the window is moved so the grab offset stays under the mouse, and no
  // mouse messages are posted. Example: with a grab of (40,10) and the mouse at (500,300), the new
  // top-left is (460,290).
  if (input.dragging != 0) {
    if (Window* dragged = WindowFromHandle(input.dragging)) {
      const Rect rect = dragged->WindowRect();
      dragged->SetWindowRect(rect.Offset(screen - input.dragGrab - rect.TopLeft()));
    }
    return;
  }
  // Capture overrides the hit test, so a captured window gets moves from anywhere.
  const WindowHandle target = input.capture != 0 ? input.capture : HitTest(topLevel, point);
  if (target == 0) {
    Hover(0, Point{});
    return;
  }
  const Point client = screen - WindowTree::Instance().ScreenOrigin(target);
  // A captured mouse outside the window is not hovering over it.
  const std::optional<WindowState> state = WindowTree::Instance().Get(target);
  // Outside its own bounds, a captured window loses hover (Hover(0) posts WM_MOUSELEAVE) but still
  // receives WM_MOUSEMOVE.
  const bool over = state && Rect{0, 0, state->rect.Width(), state->rect.Height()}.Contains(client);
  Hover(over || input.capture == 0 ? target : 0, client);
  PostMouse(target, WM_MOUSEMOVE, screen);
}

void InputRouter::RouteButton(const InputEvent& event) {
  const WindowHandle topLevel = event.topLevel;
  const Point point = event.point;
  const MouseButton button = event.rightButton ? MouseButton::kRight : MouseButton::kLeft;
  const bool down = event.down;
  // The screen point is derived from the top-level window's origin, not taken from the event.
  const Point screen = point + WindowTree::Instance().ScreenOrigin(topLevel);
  const bool left = button == MouseButton::kLeft;
  (left ? m_left : m_right) = down;
  InputState& input = Queue().Input();
  // Releasing the left button ends a caption drag, and no WM_LBUTTONUP is posted.
  if (!down && left && input.dragging != 0) {
    EndCaptionDrag();
    return;
  }
  const WindowHandle target = input.capture != 0 ? input.capture : HitTest(topLevel, point);
  if (target == 0) return;
  if (!down) {
    PostMouse(target, left ? WM_LBUTTONUP : WM_RBUTTONUP, screen);
    return;
  }
  WindowTree& tree = WindowTree::Instance();
  const WindowHandle targetTop = tree.TopLevelOf(target);
  // A press in an inactive top-level window raises and activates it. Focus moves to the top-level
  // window itself only when it was outside that window.
  if (ActiveWindow() != targetTop) {
    tree.BringToTop(targetTop);
    SetActiveWindow(targetTop);
    if (tree.TopLevelOf(FocusWindow()) != targetTop) SetFocus(targetTop);
  }
  // WM_NCHITTEST is sent synchronously. On HTCAPTION the press becomes WM_NCLBUTTONDOWN, and
  // forgetting the last click keeps the next press from counting as a double click.
  if (left && input.capture == 0 &&
      SendToWindow(target, WM_NCHITTEST, 0, PackPoint(screen)) == HTCAPTION) {
    Queue().PostInput(Message{target, WM_NCLBUTTONDOWN, HTCAPTION, PackPoint(screen), TickCount()});
    m_clickWindow = 0;
    return;
  }
  const std::uint64_t now = MonotonicMs();
  // Example: presses at (100,100) at 0 ms and at (103,98) at 300 ms on the same window and button
  // make a double click. A third press at 450 ms is a plain down, because m_clickWasDouble blocks
  // a chain.
  const bool isDouble = !m_clickWasDouble && target == m_clickWindow && button == m_clickButton &&
                        now - m_clickTime <= kDoubleClickMs &&
                        std::abs(screen.x - m_clickScreen.x) <= kDoubleClickDistance &&
                        std::abs(screen.y - m_clickScreen.y) <= kDoubleClickDistance;
  m_clickWasDouble = isDouble;
  m_clickWindow = target;
  m_clickButton = button;
  m_clickScreen = screen;
  m_clickTime = now;
  const std::uint32_t message = left ? (isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                                     : (isDouble ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
  PostMouse(target, message, screen);
}

void InputRouter::RouteWheel(const InputEvent& event) {
  const Point screen = event.point + WindowTree::Instance().ScreenOrigin(event.topLevel);
  const InputState& input = Queue().Input();
  const WindowHandle target =
      input.capture != 0 ? input.capture : HitTest(event.topLevel, event.point);
  if (target == 0) return;
  // wParam packs the wheel delta with the key state. Unlike other mouse messages, lParam is the
  // screen point.
  Queue().PostInput(Message{target, WM_MOUSEWHEEL, PackWheel(event.wheelDelta, KeyState()),
                            PackPoint(screen), TickCount()});
}

void InputRouter::RouteLeft(const InputEvent& event) {
  const InputState& input = Queue().Input();
  // Leaving the window is ignored during capture or a drag. Hover is cleared only when the hovered
  // window belongs to the top-level window that was left.
  if (input.capture != 0 || input.dragging != 0 || input.hover == 0) return;
  if (WindowTree::Instance().TopLevelOf(input.hover) == event.topLevel) Hover(0, Point{});
}

void InputRouter::RouteKey(const InputEvent& event) {
  const std::uint8_t usage = event.usage;
  const bool down = event.down;
  const bool repeat = event.repeat;
  // These are the left and right Shift, Control and Alt usages. They update the modifier state
  // even when the key maps to no virtual key or no window takes it.
  switch (usage) {
    case 0xE1:
    case 0xE5:
      m_shift = down;
      break;
    case 0xE0:
    case 0xE4:
      m_control = down;
      break;
    case 0xE2:
    case 0xE6:
      m_alt = down;
      break;
    default:
      break;
  }
  const std::uint16_t virtualKey = UsageToVirtualKey(usage);
  if (virtualKey == 0) return;
  std::uint32_t flags = 0;
  // The scan code and the extended flag for E0-prefixed keys come from the first table row with
  // this usage. A usage with no row gets neither.
  for (const KeyCodeRow& row : KeyCodeTable()) {
    if (row.usage != usage) continue;
    flags = row.scanCode | (row.prefix == 0xE0 ? KF_EXTENDED : 0);
    break;
  }
  // Every release carries KF_REPEAT and KF_UP. The Alt press itself already carries KF_ALTDOWN,
  // because m_alt was updated above.
  if (repeat || !down) flags |= KF_REPEAT;
  if (!down) flags |= KF_UP;
  if (m_alt) flags |= KF_ALTDOWN;
  const WindowHandle target = KeyboardTarget(Queue().Input());
  if (target == 0) return;
  // With Alt held (and for F10) keys are system keys, which menus and accelerators watch.
  const bool system = m_alt || virtualKey == kF10 || usage == 0xE2 || usage == 0xE6;
  const std::uint32_t message =
      system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  Queue().PostInput(Message{target, message, virtualKey, PackKeyData(flags), TickCount()});
  if (!down || m_control || m_alt) return;
  // Backspace, Tab, Enter and Escape also post WM_CHAR, including on repeats, but only on presses
  // without Control or Alt.
  for (const std::uint32_t typing : kTypingKeys) {
    if (typing == virtualKey) {
      Queue().PostInput(Message{target, WM_CHAR, typing, PackKeyData(flags), TickCount()});
    }
  }
}

void InputRouter::RouteText(const InputEvent& event) {
  const std::u16string& text = event.text;
  const WindowHandle target = KeyboardTarget(Queue().Input());
  if (target == 0) return;
  // A lone surrogate goes on as its own WM_CHAR; the control decides what to make of it.
  for (std::size_t i = 0; i < text.size();) {
    // The index moves on by each decoded sequence's length, so a surrogate pair yields a single
    // WM_CHAR with its full code point.
    const Utf16Sequence character = DecodeUtf16Sequence(text, i);
    i += character.length;
    Queue().PostInput(Message{target, WM_CHAR, character.codePoint, PackKeyData(0), TickCount()});
  }
}

// Sent, not posted, so the text it points to lives through the call; routed in turn with the
// other input, it still reaches the window after the characters typed before it.
void InputRouter::RouteComposition(const InputEvent& event) {
  const WindowHandle target = KeyboardTarget(Queue().Input());
  if (target == 0) return;
  // An out-of-range cursor is clamped, so a 3-unit text with cursor 7 is passed with cursor 3.
  CompositionText composition{event.text, std::min(event.compositionCursor, event.text.size())};
  SendToWindow(target, WM_IME_COMPOSITION, 0, reinterpret_cast<LParam>(&composition));
}

}  // namespace platform
