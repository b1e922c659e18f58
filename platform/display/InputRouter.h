#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/InputEvent.h"
#include "platform/Message.h"
#include "platform/WindowTree.h"

namespace platform {

class DisplayBackend;

enum class MouseButton { kLeft, kRight };

// Turns what the backend (or a test) reports about the mouse and the keyboard into window
// messages on the calling thread's input queue. The reports wait in the queue as input
// events and are routed when fetched, so a press that takes the capture decides where the
// moves behind it go. Routing covers hit testing through child windows and
// their regions, capture, hover and WM_MOUSELEAVE, double clicks, activation, a move by
// the caption, keys to the focused window with virtual keys from the keyboard layout, and
// typed text as WM_CHAR, and the input method's composition as WM_IME_COMPOSITION. Points are in
// the top-level window's coordinates; `screen` is where the mouse is on the screen.
class InputRouter {
 public:
  // Two clicks closer than this in time and distance are a double click; the mouse held
  // still this long over a window sends it WM_MOUSEHOVER.
  static constexpr std::uint32_t kDoubleClickMs = 500;
  static constexpr int kDoubleClickDistance = 4;
  static constexpr std::uint32_t kHoverMs = 400;

  explicit InputRouter(DisplayBackend& backend) : m_backend(backend) {}

  void MouseMove(WindowHandle topLevel, Point point, Point screen);
  void MouseMove(WindowHandle topLevel, Point point);  // screen from the window's position
  void MouseButtonEvent(WindowHandle topLevel, Point point, MouseButton button, bool down);
  void MouseWheel(WindowHandle topLevel, Point point, int delta);
  // The mouse left the top-level window.
  void MouseLeft(WindowHandle topLevel);
  // `usage` is the key's USB usage (SDL's scan code): the virtual key comes from the
  // current keyboard layout.
  void Key(std::uint8_t usage, bool down, bool repeat);
  void Text(std::u16string_view text);
  // The input method's composition so far and its cursor (UTF-16 units); empty when it ends.
  void Composition(std::u16string_view text, std::size_t cursor);

  // The window under a point of a top-level window: the topmost shown, enabled child
  // (through grandchildren) whose rectangle and region hold it, the top-level window itself,
  // or 0 when the point is outside the top-level window's region.
  static WindowHandle HitTest(WindowHandle topLevel, Point point);

  std::uint32_t KeyState() const;

  // Called by the queue when it fetches an input event.
  void Route(const InputEvent& event);

 private:
  void RouteMove(const InputEvent& event);
  void RouteButton(const InputEvent& event);
  void RouteWheel(const InputEvent& event);
  void RouteLeft(const InputEvent& event);
  void RouteKey(const InputEvent& event);
  void RouteText(const InputEvent& event);
  void RouteComposition(const InputEvent& event);
  void Hover(WindowHandle window, Point client);
  void PostMouse(WindowHandle window, std::uint32_t message, Point pointInTopLevel,
                 WParam extraKeys = 0);

  DisplayBackend& m_backend;
  bool m_left = false, m_right = false, m_shift = false, m_control = false, m_alt = false;
  Cursor m_cursor = Cursor::kArrow;
  // The last button press, for double clicks.
  WindowHandle m_clickWindow = 0;
  MouseButton m_clickButton = MouseButton::kLeft;
  Point m_clickScreen;
  std::uint64_t m_clickTime = 0;
  bool m_clickWasDouble = false;
};

}  // namespace platform
