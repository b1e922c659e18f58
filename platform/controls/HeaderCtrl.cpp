/*
 * Keeps the column headings as a vector of items whose widths add up from the left, shifted by the
 * scroll offset. Every rectangle, hit test and paint is computed from those widths on each call;
 * none is stored. Mouse input drives two separate gestures, each taking capture once started: a
 * press on a heading (m_pressed), which sends a click only when released over that heading, and a
 * drag of a divider (m_tracking), which rewrites the width on each move. Both are reset on button
 * up or when capture is lost, and every parent notification goes out through Notify.
 */
#include "platform/controls/HeaderCtrl.h"

#include <algorithm>

#include "platform/InputFocus.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/PaintDC.h"

namespace platform {

int HeaderCtrl::InsertItem(int index, const HeaderItem& item) {
  // Out-of-range indices are clamped, so -1 inserts at the front and a large index appends; a
  // negative width is stored as 0.
  index = std::clamp(index, 0, GetItemCount());
  HeaderItem kept = item;
  kept.width = std::max(0, kept.width);
  m_items.insert(m_items.begin() + index, kept);
  Invalidate();
  return index;
}

bool HeaderCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  m_items.erase(m_items.begin() + index);
  // Later headings shift down by one, so the hot and pressed indices are dropped; otherwise they
  // would name a different heading.
  m_hot = m_pressed = -1;
  Invalidate();
  return true;
}

const HeaderItem* HeaderCtrl::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return &m_items[static_cast<std::size_t>(index)];
}

bool HeaderCtrl::SetItem(int index, const HeaderItem& item) {
  if (index < 0 || index >= GetItemCount()) return false;
  m_items[static_cast<std::size_t>(index)] = item;
  Invalidate();
  return true;
}

bool HeaderCtrl::SetItemWidth(int index, int width) {
  if (index < 0 || index >= GetItemCount()) return false;
  m_items[static_cast<std::size_t>(index)].width = std::max(0, width);
  Invalidate();
  return true;
}

Rect HeaderCtrl::GetItemRect(int index) const {
  if (index < 0 || index >= GetItemCount()) return {};
  // Starts at minus the scroll offset and adds each earlier width: with widths 100 and 50 and a
  // scroll of 30, item 1 spans 70 to 120.
  int left = -m_scroll;
  for (int i = 0; i < index; ++i) left += m_items[static_cast<std::size_t>(i)].width;
  return Rect{left, 0, left + m_items[static_cast<std::size_t>(index)].width,
              ClientRect().Height()};
}

int HeaderCtrl::TotalWidth() const {
  int total = 0;
  for (const HeaderItem& item : m_items) total += item.width;
  return total;
}

void HeaderCtrl::SetScrollOffset(int x) {
  if (x == m_scroll) return;
  m_scroll = x;
  Invalidate();
}

int HeaderCtrl::HitTest(Point point, bool* onDivider) const {
  if (onDivider != nullptr) *onDivider = false;
  if (point.y < 0 || point.y >= ClientRect().Height()) return -1;
  // Dividers first, from the right, so a zero-width column stays reachable.
  for (int i = GetItemCount() - 1; i >= 0; --i) {
    const int edge = GetItemRect(i).right;
    // Each divider grabs kDividerGrip pixels on each side of the edge: an edge at 100 grabs x from
    // 95 to 104.
    if (point.x >= edge - kDividerGrip && point.x < edge + kDividerGrip) {
      if (onDivider != nullptr) *onDivider = true;
      return i;
    }
  }
  // Only reached when no divider matched, so a point near an edge resizes instead of pressing the
  // heading.
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItemRect(i).Contains(point)) return i;
  return -1;
}

LParam HeaderCtrl::Notify(int code, int item, int width) {
  HeaderNotify notify{};
  notify.item = item;
  notify.width = width;
  // The item and width travel in the HeaderNotify; the parent's reply is passed back so
  // HDN_BEGINTRACK can refuse a drag.
  return NotifyParent(notify.hdr, code);
}

void HeaderCtrl::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  // Starting at the client's left makes an empty header fill the whole strip with background.
  int right = all.left;
  for (int i = 0; i < GetItemCount(); ++i) {
    const Rect rect = GetItemRect(i);
    right = rect.right;
    // Headings scrolled fully out of the client area are not drawn.
    if (rect.right <= all.left || rect.left >= all.right) continue;
    HeaderItemState state;
    state.pressed = i == m_pressed && m_pressedInside;
    // No heading looks hot while a divider is being dragged.
    state.hot = i == m_hot && m_tracking < 0;
    DrawItem(dc, i, rect, state);
  }
  if (right < all.right)
    DrawBackground(dc, Rect{std::max(right, all.left), 0, all.right, all.bottom});
}

void HeaderCtrl::DrawBackground(DeviceContext& dc, const Rect& rect) {
  dc.FillRect(rect, theme::kHeader);
  dc.FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, theme::kBorder);
}

void HeaderCtrl::DrawItem(DeviceContext& dc, int index, const Rect& rect,
                          const HeaderItemState& state) {
  const HeaderItem& item = m_items[static_cast<std::size_t>(index)];
  dc.FillRect(rect, state.pressed ? theme::kSurfacePressed
                                  : (state.hot ? theme::kSurfaceHover : theme::kHeader));
  dc.FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, theme::kBorder);
  // The divider line is inset 6 pixels from the top and the bottom.
  dc.FillRect(Rect{rect.right - 1, rect.top + 6, rect.right, rect.bottom - 6}, theme::kBorder);
  unsigned format = kTextVCenter | kTextSingleLine | kTextEndEllipsis;
  // Formats other than right and center draw left-aligned.
  if (item.format == LVCFMT_RIGHT) format |= kTextRight;
  if (item.format == LVCFMT_CENTER) format |= kTextCenter;
  dc.DrawText(item.text,
              Rect{rect.left + theme::kTextPadding, rect.top, rect.right - theme::kTextPadding,
                   rect.bottom},
              HeadingFont(), IsEnabled() ? theme::kTextMuted : theme::kTextDisabled, format);
}

Font HeaderCtrl::HeadingFont() const {
  Font font = GetFont();
  font.weight = 600;
  return font;
}

void HeaderCtrl::OnMouseMove(Point point, std::uint32_t) {
  if (m_tracking >= 0) {
    const int left = GetItemRect(m_tracking).left;
    // The grab offset keeps the divider at the same distance from the mouse as when it was
    // pressed. Pressing at x 103 on an edge at 100 gives a grab of 3; moving to x 153 with left 0
    // then makes the width 150. Widths below kMinimumWidth are raised to it.
    const int width = std::max(kMinimumWidth, point.x - m_trackGrab - left);
    if (width != m_items[static_cast<std::size_t>(m_tracking)].width) {
      m_items[static_cast<std::size_t>(m_tracking)].width = width;
      Invalidate();
      Notify(HDN_TRACK, m_tracking, width);
    }
    return;
  }
  bool onDivider = false;
  const int hit = HitTest(point, &onDivider);
  SetCursor(onDivider ? Cursor::kSizeWE : Cursor::kArrow);
  if (m_pressed >= 0) {
    // A pressed heading looks pressed only while the mouse is over it; leaving and coming back
    // toggles m_pressedInside.
    const bool inside = GetItemRect(m_pressed).Contains(point);
    if (inside != m_pressedInside) {
      m_pressedInside = inside;
      Invalidate();
    }
  }
  // Over a divider no heading is hot, because the divider gets the resize cursor instead.
  const int hot = onDivider ? -1 : hit;
  if (hot != m_hot) {
    m_hot = hot;
    Invalidate();
  }
}

void HeaderCtrl::OnMouseLeave() {
  if (m_hot < 0) return;
  m_hot = -1;
  Invalidate();
}

void HeaderCtrl::OnLButtonDown(Point point, std::uint32_t) {
  if (!IsEnabled()) return;
  bool onDivider = false;
  const int hit = HitTest(point, &onDivider);
  if (hit < 0) return;
  if (onDivider) {
    // A nonzero reply from the parent cancels the drag before any state changes or capture is
    // taken.
    if (Notify(HDN_BEGINTRACK, hit, m_items[static_cast<std::size_t>(hit)].width) != 0) return;
    m_tracking = hit;
    // A press that came without a move over the divider still drags with the resize cursor.
    SetCursor(Cursor::kSizeWE);
    // Measured from the right edge: pressing 2 pixels left of it stores -2.
    m_trackGrab = point.x - GetItemRect(hit).right;
  } else {
    m_pressed = hit;
    m_pressedInside = true;
  }
  SetCapture(Handle());
  Invalidate();
}

void HeaderCtrl::OnLButtonDblClk(Point point, std::uint32_t keyState) {
  bool onDivider = false;
  const int hit = HitTest(point, &onDivider);
  // Anywhere but on a divider, or on a disabled control, a double click acts as a plain press, so
  // a heading double-clicked still sends HDN_ITEMCLICK on release.
  if (!onDivider || !IsEnabled()) return OnLButtonDown(point, keyState);
  Notify(HDN_DIVIDERDBLCLICK, hit, m_items[static_cast<std::size_t>(hit)].width);
}

void HeaderCtrl::EndTracking(bool notify) {
  // m_tracking is cleared before the notifications go out, so IsTracking is already false when the
  // parent gets HDN_ENDTRACK.
  const int column = m_tracking;
  m_tracking = -1;
  Invalidate();
  if (!notify) return;
  const int width = m_items[static_cast<std::size_t>(column)].width;
  Notify(HDN_ENDTRACK, column, width);
  Notify(HDN_ITEMCHANGED, column, width);
}

void HeaderCtrl::OnLButtonUp(Point point, std::uint32_t) {
  const int pressed = m_pressed;
  // A click counts only when released over the heading it was pressed on; this is read before
  // m_pressed is cleared.
  const bool clicked = pressed >= 0 && GetItemRect(pressed).Contains(point);
  m_pressed = -1;
  if (m_tracking >= 0) EndTracking(true);
  // Both gestures are cleared before capture is released, so a later OnCaptureChanged finds
  // nothing left to end.
  if (CaptureWindow() == Handle()) ReleaseCapture();
  Invalidate();
  if (clicked) Notify(HDN_ITEMCLICK, pressed, m_items[static_cast<std::size_t>(pressed)].width);
}

void HeaderCtrl::OnCaptureChanged(WindowHandle newCapture) {
  // Losing capture to another window ends a drag with the usual end notifications, keeping the
  // width reached so far, and drops a press without sending a click.
  if (newCapture == Handle()) return;
  m_pressed = -1;
  if (m_tracking >= 0) EndTracking(true);
}

}  // namespace platform
