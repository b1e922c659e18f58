#include "controls/SkinScrollBar.h"

#include "controls/MyMemDC.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

constexpr std::uint64_t kFirstRepeatTimer = 1;
constexpr std::uint64_t kRepeatTimer = 2;

// The scroll codes of WM_VSCROLL and WM_HSCROLL.
constexpr std::uint32_t kLineUp = 0;
constexpr std::uint32_t kLineDown = 1;
constexpr std::uint32_t kPageUp = 2;
constexpr std::uint32_t kPageDown = 3;
constexpr std::uint32_t kThumbPosition = 4;
constexpr std::uint32_t kThumbTrack = 5;

}  // namespace

bool CSkinScrollBar::Create(platform::WindowHandle parent, std::uint32_t id,
                            const platform::Rect& rect, bool vertical, std::uint32_t style) {
  m_id = id;
  m_vertical = vertical;
  return Window::Create(u"", rect, parent, 0, style);
}

void CSkinScrollBar::SetBitmap(const platform::Bitmap& skin) {
  m_skin = ScrollBarSkin(skin);
  if (!m_skin.IsEmpty()) {
    platform::Rect rect = WindowRect();
    if (m_vertical) {
      rect.right = rect.left + m_skin.Thickness();
    } else {
      rect.bottom = rect.top + m_skin.Thickness();
    }
    SetWindowRect(rect);
  }
  Invalidate();
}

void CSkinScrollBar::SetScrollInfo(const ScrollState& state, bool redraw) {
  m_state = state;
  if (redraw) Invalidate();
}

void CSkinScrollBar::SetScrollPos(int position, bool redraw) {
  m_state.position = position;
  if (redraw) Invalidate();
}

int CSkinScrollBar::Length() const {
  const platform::Rect client = ClientRect();
  return m_vertical ? client.Height() : client.Width();
}

ScrollBarLayout CSkinScrollBar::Layout() const {
  const platform::Rect client = ClientRect();
  const int thickness = m_vertical ? client.Width() : client.Height();
  return ScrollBarLayout::Compute(Length(), thickness, m_state,
                                  m_dragging ? m_trackPosition : m_state.position);
}

void CSkinScrollBar::OnPaint() {
  platform::PaintDC paint(*this);
  CMyMemDC dc(paint);
  m_skin.Draw(dc, m_vertical, Layout(), m_hot, m_pressed, IsEnabled());
}

void CSkinScrollBar::OnMouseMove(platform::Point point, std::uint32_t) {
  m_mouse = point;
  if (!m_dragging) {
    SetHot(ClientRect().Contains(point) ? Layout().HitTest(Along(point)) : ScrollBarPart::kNone);
    return;
  }
  const int position =
      Layout().DraggedPosition(m_state, m_dragStartPosition, Along(point) - m_dragOrigin);
  if (position == m_trackPosition) return;
  m_trackPosition = position;
  Invalidate();
  Send(kThumbTrack, position);
}

void CSkinScrollBar::OnLButtonDown(platform::Point point, std::uint32_t) {
  m_mouse = point;
  const ScrollBarPart part = Layout().HitTest(Along(point));
  if (part == ScrollBarPart::kNone) return;
  platform::SetCapture(Handle());
  m_pressed = part;
  Invalidate();
  if (part == ScrollBarPart::kThumb) {
    m_dragging = true;
    m_dragOrigin = Along(point);
    m_dragStartPosition = m_state.position;
    m_trackPosition = m_state.position;
    return;
  }
  SendPartCode();
  platform::StartTimer(Handle(), kFirstRepeatTimer, kFirstRepeatMs);
}

void CSkinScrollBar::OnLButtonUp(platform::Point point, std::uint32_t) {
  m_mouse = point;
  if (m_pressed == ScrollBarPart::kNone) return;
  const bool dragged = m_dragging;
  const int position = m_trackPosition;
  EndPress();
  if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  if (dragged) Send(kThumbPosition, position);
  SetHot(ClientRect().Contains(point) ? Layout().HitTest(Along(point)) : ScrollBarPart::kNone);
}

void CSkinScrollBar::OnMouseLeave() { SetHot(ScrollBarPart::kNone); }

void CSkinScrollBar::OnCaptureChanged(platform::WindowHandle newCapture) {
  if (newCapture != Handle()) EndPress();
}

void CSkinScrollBar::OnEnable(bool enabled) {
  if (!enabled) {
    EndPress();
    m_hot = ScrollBarPart::kNone;
  }
  Invalidate();
}

void CSkinScrollBar::OnTimer(std::uint64_t id) {
  if (id == kFirstRepeatTimer) {
    platform::StopTimer(Handle(), kFirstRepeatTimer);
    platform::StartTimer(Handle(), kRepeatTimer, kRepeatMs);
  }
  if (m_pressed == ScrollBarPart::kNone || m_dragging) return;
  const bool arrow =
      m_pressed == ScrollBarPart::kFirstArrow || m_pressed == ScrollBarPart::kSecondArrow;
  const ScrollBarPart under = Layout().HitTest(Along(m_mouse));
  const bool atEnd = m_pressed == ScrollBarPart::kFirstArrow
                         ? m_state.position <= m_state.minimum
                         : m_state.position >= m_state.LastPosition();
  if ((arrow && atEnd) || (!arrow && under != m_pressed)) {
    // The arrow reached its end of the range, or the thumb reached the cursor.
    platform::StopTimer(Handle(), kFirstRepeatTimer);
    platform::StopTimer(Handle(), kRepeatTimer);
    return;
  }
  if (under == m_pressed) SendPartCode();
}

void CSkinScrollBar::SendPartCode() {
  switch (m_pressed) {
    case ScrollBarPart::kFirstArrow:
      Send(kLineUp);
      break;
    case ScrollBarPart::kSecondArrow:
      Send(kLineDown);
      break;
    case ScrollBarPart::kPageUp:
      Send(kPageUp);
      break;
    case ScrollBarPart::kPageDown:
      Send(kPageDown);
      break;
    default:
      break;
  }
}

void CSkinScrollBar::Send(std::uint32_t code, int position) {
  platform::SendToWindow(Parent(), m_vertical ? platform::WM_VSCROLL : platform::WM_HSCROLL,
                         platform::PackWords(code, static_cast<std::uint32_t>(position)),
                         static_cast<platform::LParam>(Handle()));
}

void CSkinScrollBar::SetHot(ScrollBarPart part) {
  if (part == m_hot) return;
  m_hot = part;
  Invalidate();
}

void CSkinScrollBar::EndPress() {
  platform::StopTimer(Handle(), kFirstRepeatTimer);
  platform::StopTimer(Handle(), kRepeatTimer);
  if (m_pressed == ScrollBarPart::kNone && !m_dragging) return;
  m_pressed = ScrollBarPart::kNone;
  m_dragging = false;
  Invalidate();
}

}  // namespace controls
