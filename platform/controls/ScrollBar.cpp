/*
 * A self-drawn scroll bar whose parts all come from Geometry, which splits the client area into
 * arrows, page areas and thumb from the bar's size and m_info; hit testing, dragging and painting
 * share that split. A press captures the mouse, sends codes to the parent through Send and repeats
 * them from a timer, and the parent moves the position back with SetScrollPos. During a thumb
 * drag, m_trackPosition holds the dragged position apart from m_info.position. A press ends on
 * button up or on lost capture, both through EndPress.
 */
#include "platform/controls/ScrollBar.h"

#include <algorithm>

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/PaintDC.h"

namespace platform {

void ScrollBar::SetScrollInfo(const ScrollInfo& info, bool redraw) {
  ScrollInfo clamped = info;
  // A maximum below the minimum is raised to it, so the range is never negative.
  clamped.maximum = std::max(clamped.minimum, clamped.maximum);
  // The page cannot exceed the number of positions: minimum 0 and maximum 99 allow a page of up to
  // 100.
  clamped.page = std::clamp(clamped.page, 0, clamped.maximum - clamped.minimum + 1);
  m_info = clamped;
  m_info.position = std::clamp(clamped.position, m_info.minimum, MaxPosition());
  if (redraw) Invalidate();
}

void ScrollBar::SetScrollRange(int minimum, int maximum, bool redraw) {
  ScrollInfo info = m_info;
  info.minimum = minimum;
  info.maximum = maximum;
  SetScrollInfo(info, redraw);
}

void ScrollBar::SetScrollPos(int position, bool redraw) {
  ScrollInfo info = m_info;
  info.position = position;
  SetScrollInfo(info, redraw);
}

int ScrollBar::MaxPosition() const {
  // Minimum 0, maximum 99 and page 10 give 90; page 0 or 1 gives 99.
  return std::max(m_info.minimum, m_info.maximum - std::max(m_info.page - 1, 0));
}

int ScrollBar::ArrowLength() const {
  const Rect all = ClientRect();
  return IsVertical() ? all.Width() : all.Height();
}

ScrollGeometry ScrollBar::Geometry() const {
  const Rect all = ClientRect();
  const int length = IsVertical() ? all.Height() : all.Width();
  const int arrow = std::min(ArrowLength(), length / 2);
  const int track = std::max(0, length - 2 * arrow);
  const int range = m_info.maximum - m_info.minimum;
  int thumb = 0, offset = 0;
  const bool scrolls = MaxPosition() > m_info.minimum;
  // With nothing to scroll, or a track shorter than the minimum thumb, thumb stays 0 and the page
  // areas split the track in half below.
  if (scrolls && track >= MinimumThumbLength()) {
    // Thumb length is the page's share of the positions: track 200, page 100 and range 399 give
    // 200 × 100 / 400 = 50.
    thumb = m_info.page > 0
                ? static_cast<int>(static_cast<long long>(track) * m_info.page / (range + 1))
                : MinimumThumbLength();
    thumb = std::clamp(thumb, MinimumThumbLength(), track);
    const int steps = MaxPosition() - m_info.minimum;
    // steps is positive here because scrolls holds; track 200, thumb 50, steps 300 and position
    // 150 give an offset of 150 × 150 / 300 = 75.
    offset = static_cast<int>(static_cast<long long>(track - thumb) *
                              (ThumbPosition() - m_info.minimum) / steps);
  }
  // Spans along the bar, turned into rectangles for its direction.
  const auto span = [&](int from, int to) {
    return IsVertical() ? Rect{all.left, from, all.right, to} : Rect{from, all.top, to, all.bottom};
  };
  ScrollGeometry g;
  g.firstArrow = span(0, arrow);
  g.secondArrow = span(length - arrow, length);
  if (thumb > 0) {
    g.pageBack = span(arrow, arrow + offset);
    g.thumb = span(arrow + offset, arrow + offset + thumb);
    g.pageForward = span(arrow + offset + thumb, length - arrow);
  } else {
    g.pageBack = span(arrow, arrow + track / 2);
    g.pageForward = span(arrow + track / 2, length - arrow);
  }
  return g;
}

ScrollPart ScrollBar::HitTestPart(Point point) const {
  if (!ClientRect().Contains(point)) return ScrollPart::kNone;
  const ScrollGeometry g = Geometry();
  if (g.firstArrow.Contains(point)) return ScrollPart::kFirstArrow;
  if (g.pageBack.Contains(point)) return ScrollPart::kPageBack;
  if (g.thumb.Contains(point)) return ScrollPart::kThumb;
  if (g.pageForward.Contains(point)) return ScrollPart::kPageForward;
  if (g.secondArrow.Contains(point)) return ScrollPart::kSecondArrow;
  return ScrollPart::kNone;
}

// The thumb and kNone map to SB_ENDSCROLL; OnLButtonDown returns before reaching this for the
// thumb.
std::uint32_t ScrollBar::CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kFirstArrow:
      return SB_LINEUP;
    case ScrollPart::kPageBack:
      return SB_PAGEUP;
    case ScrollPart::kPageForward:
      return SB_PAGEDOWN;
    case ScrollPart::kSecondArrow:
      return SB_LINEDOWN;
    default:
      return SB_ENDSCROLL;
  }
}

void ScrollBar::Send(std::uint32_t code, int position) {
  SendToWindow(Parent(), IsVertical() ? WM_VSCROLL : WM_HSCROLL,
               PackWords(code, static_cast<std::uint32_t>(position)),
               static_cast<LParam>(Handle()));
}

void ScrollBar::OnPaint() {
  PaintDC dc(*this);
  DrawBar(dc);
}

void ScrollBar::DrawBar(DeviceContext& dc) {
  const Rect all = ClientRect();
  dc.FillRect(all, theme::kScrollTrack);
  const ScrollGeometry g = Geometry();
  const bool enabled = IsEnabled() && !g.thumb.IsEmpty();
  const auto arrow = [&](const Rect& rect, ScrollPart part, theme::ChevronDirection direction) {
    if (enabled && (m_pressed == part || m_hot == part)) {
      const Rect inset{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
      theme::FillRoundRect(dc, inset, 3,
                           m_pressed == part ? theme::kSurfacePressed : theme::kBorder);
    }
    theme::Chevron(dc, rect, direction, enabled ? theme::kTextMuted : theme::kTextDisabled);
  };
  using theme::ChevronDirection;
  arrow(g.firstArrow, ScrollPart::kFirstArrow,
        IsVertical() ? ChevronDirection::kUp : ChevronDirection::kLeft);
  arrow(g.secondArrow, ScrollPart::kSecondArrow,
        IsVertical() ? ChevronDirection::kDown : ChevronDirection::kRight);
  if (g.thumb.IsEmpty()) return;
  // A slim thumb that widens under the mouse, as overlay scroll bars do.
  const bool active = m_dragging || m_hot == ScrollPart::kThumb;
  const int thickness = IsVertical() ? all.Width() : all.Height();
  // A bar 17 pixels thick insets the thumb 4 pixels when idle and 2 when active.
  const int inset = active ? std::max(2, thickness / 6) : std::max(3, thickness / 4);
  const Rect thumb =
      IsVertical()
          ? Rect{g.thumb.left + inset, g.thumb.top + 1, g.thumb.right - inset, g.thumb.bottom - 1}
          : Rect{g.thumb.left + 1, g.thumb.top + inset, g.thumb.right - 1, g.thumb.bottom - inset};
  const ColorRef color = m_dragging ? theme::kScrollThumbPressed
                                    : (active ? theme::kScrollThumbHover : theme::kScrollThumb);
  theme::FillRoundRect(dc, thumb, thickness, color);
}

void ScrollBar::OnLButtonDown(Point point, std::uint32_t) {
  if (!IsEnabled()) return;
  const ScrollPart part = HitTestPart(point);
  if (part == ScrollPart::kNone) return;
  // Capture keeps moves and the release arriving after the mouse leaves the bar.
  SetCapture(Handle());
  m_pressed = part;
  m_lastMouse = point;
  if (part == ScrollPart::kThumb) {
    m_dragging = true;
    // The track starts at the current position, so the thumb does not jump until the mouse moves.
    m_trackPosition = m_info.position;
    m_dragStartPosition = m_info.position;
    m_dragStartAlong = Along(point);
    Invalidate();
    return;
  }
  Invalidate();
  Send(CodeOf(part));
  // Send may run the parent's handler, which can take the capture and end the press; the repeat
  // timer starts only if this press still stands.
  if (m_pressed == part) StartTimer(Handle(), kRepeatTimer, kRepeatDelayMs);
}

void ScrollBar::OnLButtonDblClk(Point point, std::uint32_t keyState) {
  // A double click counts as another press, so fast clicks on an arrow each scroll.
  OnLButtonDown(point, keyState);
}

void ScrollBar::OnMouseMove(Point point, std::uint32_t) {
  m_lastMouse = point;
  if (m_dragging) {
    const ScrollGeometry g = Geometry();
    const Rect all = ClientRect();
    const int length = IsVertical() ? all.Height() : all.Width();
    const int arrow = std::min(ArrowLength(), length / 2);
    const int thumb = IsVertical() ? g.thumb.Height() : g.thumb.Width();
    // room is the thumb's travel in pixels, kept at least 1 so the division stays defined.
    const int room = std::max(1, length - 2 * arrow - thumb);
    const int steps = MaxPosition() - m_info.minimum;
    // Pixels moved times positions, divided by the travel: room 150, steps 300 and 10 pixels give
    // (3000 + 75) / 150 = 20 positions, and -10 pixels give -20.
    const long long moved = static_cast<long long>(Along(point) - m_dragStartAlong) * steps;
    // Rounded to the nearest position, so the thumb follows the mouse evenly both ways.
    const int delta = static_cast<int>((moved >= 0 ? moved + room / 2 : moved - room / 2) / room);
    // Measured from the drag's start rather than the last move, so rounding never builds up.
    const int position = std::clamp(m_dragStartPosition + delta, m_info.minimum, MaxPosition());
    if (position != m_trackPosition) {
      m_trackPosition = position;
      Invalidate();
      Send(SB_THUMBTRACK, position);
    }
    return;
  }
  const ScrollPart hot = HitTestPart(point);
  if (hot != m_hot) {
    m_hot = hot;
    Invalidate();
  }
}

void ScrollBar::OnLButtonUp(Point, std::uint32_t) {
  if (m_pressed == ScrollPart::kNone) return;
  const bool dragged = m_dragging;
  const int position = m_trackPosition;
  EndPress();
  // EndPress has already cleared m_pressed, so any OnCaptureChanged that follows returns at once
  // and nothing is sent twice.
  if (CaptureWindow() == Handle()) ReleaseCapture();
  if (dragged) Send(SB_THUMBPOSITION, position);
  Send(SB_ENDSCROLL);
}

void ScrollBar::EndPress() {
  StopTimer(Handle(), kRepeatTimer);
  m_pressed = ScrollPart::kNone;
  m_dragging = false;
  Invalidate();
}

void ScrollBar::OnCaptureChanged(WindowHandle newCapture) {
  // Losing the capture mid-press ends the press as a release would; the bar regaining its own
  // capture, or an idle bar, is ignored.
  if (newCapture == Handle() || m_pressed == ScrollPart::kNone) return;
  const bool dragged = m_dragging;
  const int position = m_trackPosition;
  EndPress();
  if (dragged) Send(SB_THUMBPOSITION, position);
  Send(SB_ENDSCROLL);
}

void ScrollBar::OnMouseLeave() {
  if (m_hot == ScrollPart::kNone) return;
  m_hot = ScrollPart::kNone;
  Invalidate();
}

void ScrollBar::OnMouseWheel(int delta, Point, std::uint32_t) {
  if (!IsEnabled() || delta == 0) return;
  const std::uint32_t code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
  // A partial notch still counts as one; delta -240 sends six SB_LINEDOWN.
  const int notches = std::max(1, (delta < 0 ? -delta : delta) / WHEEL_DELTA);
  for (int i = 0; i < notches * 3; ++i) Send(code);
  Send(SB_ENDSCROLL);
}

void ScrollBar::OnTimer(std::uint64_t id) {
  if (id != kRepeatTimer) return;
  // Re-armed at the shorter interval, so the first repeat waits kRepeatDelayMs and later ones wait
  // kRepeatIntervalMs.
  StartTimer(Handle(), kRepeatTimer, kRepeatIntervalMs);
  RepeatPressedPart();
}

void ScrollBar::RepeatPressedPart() {
  if (m_pressed == ScrollPart::kNone || m_dragging) return;
  // The page areas stop once the thumb has reached the mouse; the arrows at the ends.
  if (HitTestPart(m_lastMouse) != m_pressed) return;
  const bool back = m_pressed == ScrollPart::kFirstArrow || m_pressed == ScrollPart::kPageBack;
  // Stops at either end of the range, so a held arrow sends nothing more once it gets there.
  if (back ? m_info.position <= m_info.minimum : m_info.position >= MaxPosition()) return;
  Send(CodeOf(m_pressed));
}

}  // namespace platform
