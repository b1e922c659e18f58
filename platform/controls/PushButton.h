#pragma once

#include "platform/controls/Control.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// How a button looks at the moment it is drawn.
struct ButtonDrawState {
  bool pressed = false;  // held down by the mouse (over it) or by the space bar
  bool hovered = false;  // the mouse is over it
  bool focused = false;  // it has the keyboard focus
  bool disabled = false;
  bool isDefault = false;  // BS_DEFPUSHBUTTON
};

// A push button. A left click (press and release over it), Space released or Enter pressed
// while it has the focus sends WM_COMMAND (id, BN_CLICKED) with its handle to the parent;
// a disabled button sends nothing. The mouse is captured while pressed, so a release outside
// cancels the click. With BS_OWNERDRAW the picture comes from DrawItem, which derived
// buttons override.
class PushButton : public Control {
 public:
  ~PushButton() override { Destroy(); }

  bool IsPressed() const { return (m_mouseDown && m_mouseInside) || m_spaceDown; }
  bool IsHovered() const { return m_hovered; }
  bool IsOwnerDrawn() const { return (ControlStyle() & BS_TYPEMASK) == BS_OWNERDRAW; }
  // Clicks the button as the user would: BN_CLICKED when enabled.
  void Click();

 protected:
  ButtonDrawState DrawState() const;
  // Draws an owner-drawn button. The default hands the drawing to the parent as
  // WM_DRAWITEM and draws the ordinary picture when the parent does not answer.
  virtual void DrawItem(DeviceContext& dc, const ButtonDrawState& state);
  // The ordinary picture: a rounded face with the caption, hover and pressed shades and
  // the focus ring.
  void DrawStandard(DeviceContext& dc, const ButtonDrawState& state);

  void OnPaint() override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;
  void OnCaptureChanged(WindowHandle newCapture) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnKeyUp(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnSetFocus(WindowHandle previous) override;
  void OnKillFocus(WindowHandle next) override;
  void OnEnable(bool enabled) override;

 private:
  void SetHovered(bool hovered);

  bool m_mouseDown = false;    // the left button went down on it and is still held
  bool m_mouseInside = false;  // ... and the mouse is over it
  bool m_spaceDown = false;
  bool m_hovered = false;
};

}  // namespace platform
