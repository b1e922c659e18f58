/*
 * Turns mouse, keyboard, focus and enable messages into a pressed look and BN_CLICKED
 * notifications to the parent, and paints the button from a snapshot of that state. A mouse press
 * is held in m_mouseDown with m_mouseInside under mouse capture, and a Space press in m_spaceDown;
 * IsPressed combines them, and DrawState gathers them with hover, focus and style for OnPaint.
 * OnPaint uses DrawItem for owner-drawn buttons, and DrawItem falls back to DrawStandard when the
 * parent answers 0. Losing the capture, the focus or the enabled state clears the matching press
 * flags, so the later release sends no click.
 */
#include "platform/controls/PushButton.h"

#include "platform/InputFocus.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/PaintDC.h"

namespace platform {

void PushButton::Click() {
  // Sends the notification at once, without showing a pressed look, and does nothing before the
  // window exists (handle 0) or while disabled.
  if (Handle() == 0 || !IsEnabled()) return;
  NotifyParent(BN_CLICKED);
}

ButtonDrawState PushButton::DrawState() const {
  ButtonDrawState state;
  state.pressed = IsPressed();
  state.hovered = m_hovered;
  state.focused = HasFocus();
  state.disabled = !IsEnabled();
  state.isDefault = (ControlStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  return state;
}

void PushButton::OnPaint() {
  PaintDC dc(*this);
  const ButtonDrawState state = DrawState();
  if (IsOwnerDrawn())
    DrawItem(dc, state);
  else
    DrawStandard(dc, state);
}

void PushButton::DrawItem(DeviceContext& dc, const ButtonDrawState& state) {
  DrawItemInfo info{ControlId(), Handle(), -1, 0, &dc, ClientRect(), 0};
  // Each draw-state flag sets one ODS_ bit of info.itemState; hover becomes ODS_HOTLIGHT.
  if (state.pressed) info.itemState |= ODS_SELECTED;
  if (state.disabled) info.itemState |= ODS_DISABLED;
  if (state.focused) info.itemState |= ODS_FOCUS;
  if (state.hovered) info.itemState |= ODS_HOTLIGHT;
  // A zero answer is taken to mean the parent did not draw, so the ordinary picture goes into the
  // same dc.
  if (SendToWindow(Parent(), WM_DRAWITEM, ControlId(), reinterpret_cast<LParam>(&info)) == 0)
    DrawStandard(dc, state);
}

void PushButton::DrawStandard(DeviceContext& dc, const ButtonDrawState& state) {
  const Rect all = ClientRect();
  dc.FillRect(all, theme::kWindow);
  // The face is inset one pixel on every side; the focus ring below uses the outer rectangle with
  // a radius one larger.
  const Rect face{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
  ColorRef fill = theme::kSurface, border = theme::kBorder, text = theme::kText;
  if (state.isDefault) {
    fill = state.pressed ? theme::kAccentPressed
                         : (state.hovered ? theme::kAccentHover : theme::kAccent);
    border = fill;
    text = theme::kAccentText;
  } else if (state.pressed) {
    fill = theme::kSurfacePressed;
    border = theme::kBorderHover;
  } else if (state.hovered) {
    fill = theme::kSurfaceHover;
    border = theme::kBorderHover;
  }
  // This comes after the other cases so it overrides them all, including the accent colours of a
  // default button.
  if (state.disabled) {
    fill = theme::kSurfaceDisabled;
    border = theme::kBorder;
    text = theme::kTextDisabled;
  }
  theme::FillRoundRect(dc, face, theme::kRadius, fill);
  theme::StrokeRoundRect(dc, face, theme::kRadius, border);
  if (state.focused && !state.disabled) theme::FocusRing(dc, all, theme::kRadius + 1);
  // A pressed caption moves down one pixel; top and bottom shift together, so its height stays the
  // same.
  const int shift = state.pressed ? 1 : 0;
  const Rect textRect{face.left + theme::kTextPadding, face.top + shift,
                      face.right - theme::kTextPadding, face.bottom + shift};
  dc.DrawText(Text(), textRect, GetFont(), text,
              kTextCenter | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}

void PushButton::SetHovered(bool hovered) {
  // The early return keeps every mouse move from repainting.
  if (m_hovered == hovered) return;
  m_hovered = hovered;
  Invalidate();
}

void PushButton::OnMouseMove(Point point, std::uint32_t) {
  const bool inside = ClientRect().Contains(point);
  SetHovered(inside);
  // With the capture held, moves keep arriving outside the button; IsPressed depends on
  // m_mouseInside, so each crossing of the edge repaints.
  if (m_mouseDown && inside != m_mouseInside) {
    m_mouseInside = inside;
    Invalidate();
  }
}

void PushButton::OnMouseLeave() {
  SetHovered(false);
  if (m_mouseDown && m_mouseInside) {
    m_mouseInside = false;
    Invalidate();
  }
}

void PushButton::OnLButtonDown(Point point, std::uint32_t) {
  if (!IsEnabled()) return;
  SetFocus(Handle());
  SetCapture(Handle());
  m_mouseDown = true;
  m_mouseInside = ClientRect().Contains(point);
  // The flag is set directly instead of through SetHovered, because the Invalidate below repaints
  // anyway.
  m_hovered = m_mouseInside;
  Invalidate();
}

void PushButton::OnLButtonDblClk(Point point, std::uint32_t keyState) {
  // A fast second click counts as another press, so its release also sends BN_CLICKED.
  OnLButtonDown(point, keyState);
}

void PushButton::OnLButtonUp(Point point, std::uint32_t) {
  if (!m_mouseDown) return;
  m_mouseDown = false;
  // The click is decided before the flags are reset, and the enabled state is checked again at
  // release.
  const bool clicked = ClientRect().Contains(point) && IsEnabled();
  m_mouseInside = false;
  if (CaptureWindow() == Handle()) ReleaseCapture();
  Invalidate();
  // Sent last, so the button is already out of its pressed state when the parent handles the
  // click.
  if (clicked) NotifyParent(BN_CLICKED);
}

void PushButton::OnCaptureChanged(WindowHandle newCapture) {
  // The notification for this button's own capture, such as the one from OnLButtonDown, changes
  // nothing.
  if (newCapture == Handle() || !m_mouseDown) return;
  // Someone else took the mouse: the press is abandoned, as if released outside.
  m_mouseDown = false;
  m_mouseInside = false;
  Invalidate();
}

void PushButton::OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) {
  if (!IsEnabled()) return;
  // Auto-repeat downs of Space are ignored, but every Enter down, repeats included, sends a click.
  if (virtualKey == VK_SPACE && (keyFlags & KF_REPEAT) == 0) {
    m_spaceDown = true;
    Invalidate();
  } else if (virtualKey == VK_RETURN) {
    NotifyParent(BN_CLICKED);
  }
}

void PushButton::OnKeyUp(std::uint32_t virtualKey, std::uint32_t) {
  // Only a release whose down was seen here counts; the enabled state is checked again before the
  // click.
  if (virtualKey != VK_SPACE || !m_spaceDown) return;
  m_spaceDown = false;
  Invalidate();
  if (IsEnabled()) NotifyParent(BN_CLICKED);
}

void PushButton::OnSetFocus(WindowHandle) { Invalidate(); }

void PushButton::OnKillFocus(WindowHandle) {
  // Without this, releasing Space after the focus moves away could still send a click if the focus
  // came back.
  m_spaceDown = false;
  Invalidate();
}

void PushButton::OnEnable(bool enabled) {
  if (!enabled) {
    m_spaceDown = false;
    // Only a press this button still holds the capture for is released; enabling only repaints.
    if (m_mouseDown && CaptureWindow() == Handle()) ReleaseCapture();
    m_mouseDown = false;
    m_hovered = false;
  }
  Invalidate();
}

}  // namespace platform
