/*
 * Draws and drives the loading window's bar. Create records the caption, the parent and a client
 * rectangle at the origin; SetImages then stretches both skins to that size, and SetRange must
 * come before SetValue, since values are checked against the range. Each drawing is built in an
 * offscreen buffer (background, then the filled columns, then the shadowed caption) and shown in
 * one step. The mouse handlers run a drag under mouse capture that moves the value while the bar
 * is draggable, and every change is repainted at once.
 */
#include "service/loading/CDMarker.h"

#include <algorithm>

#include "platform/InputFocus.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/OffscreenContext.h"
#include "service/loading/RepaintNow.h"

namespace service {
namespace {

// The caption is white with a dark shadow a pixel below, so it reads on the empty track
// and on the fill alike.
const platform::Font kCaptionFont{u"MS Shell Dlg", 14, 600};
constexpr platform::ColorRef kCaptionColor = platform::Rgb(255, 255, 255);
constexpr platform::ColorRef kCaptionShadow = platform::Rgb(10, 22, 44);
constexpr unsigned kCaptionFormat = platform::kTextCenter | platform::kTextVCenter |
                                    platform::kTextSingleLine | platform::kTextEndEllipsis;

}  // namespace

CDMarker::~CDMarker() { Destroy(); }

bool CDMarker::Create(const platform::Rect& rect, std::u16string_view text,
                      platform::WindowHandle parent) {
  m_text = text;
  m_parentWindow = parent;
  // The client rectangle starts at (0, 0), so drawing and FillWidth use the bar's own size
  // wherever it sits in the parent.
  m_clientRect = {0, 0, rect.Width(), rect.Height()};
  return Window::Create(u"", rect, parent, 0,
                        platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_TABSTOP);
}

void CDMarker::SetImages(const platform::Bitmap& background, const platform::Bitmap& fill) {
  const int width = m_clientRect.Width(), height = m_clientRect.Height();
  // The copies are made once at the bar's size, so Draw can blit them unscaled; this needs Create
  // first, since it sets the size they are stretched to.
  const auto stretched = [width, height](const platform::Bitmap& image) {
    platform::Bitmap copy(width, height);
    platform::DeviceContext dc(copy);
    dc.StretchBlit({0, 0, width, height}, image, image.Bounds());
    return copy;
  };
  m_background = stretched(background);
  m_fill = stretched(fill);
}

void CDMarker::SetRange(int minimum, int maximum) {
  m_minimum = minimum;
  m_maximum = maximum;
}

void CDMarker::SetValue(int value) {
  // Out-of-range values are reset, not clamped: with range 0..100, a value of 150 shows as 0, not
  // as a full bar.
  m_value = value < m_minimum || value > m_maximum ? m_minimum : value;
  Redraw();
}

int CDMarker::FillWidth() const {
  // An empty range would divide by zero, so it shows no fill.
  if (m_maximum == m_minimum) return 0;
  // Integer division rounds down for a forward range: 300 columns wide, range 0..100, value 40
  // gives 300 × 40 / 100 = 120 columns.
  return m_clientRect.Width() * (m_value - m_minimum) / (m_maximum - m_minimum);
}

void CDMarker::Draw(platform::DeviceContext& dc) const {
  platform::OffscreenContext offscreen(dc, m_clientRect);
  platform::DeviceContext& buffer = offscreen.Context();
  buffer.Blit({0, 0}, m_background);
  // The clamp keeps the copied columns between 0 and the bar's width, whatever FillWidth returns
  // for the range and value.
  const int fillWidth = std::clamp(FillWidth(), 0, m_clientRect.Width());
  buffer.Blit({0, 0}, m_fill, {0, 0, fillWidth, m_fill.Height()});
  if (!m_text.empty()) {
    // The shadow is drawn first, a pixel lower, so the white caption drawn over it leaves only its
    // lower edge visible.
    buffer.DrawText(m_text, m_clientRect.Offset({0, 1}), kCaptionFont, kCaptionShadow,
                    kCaptionFormat);
    buffer.DrawText(m_text, m_clientRect, kCaptionFont, kCaptionColor, kCaptionFormat);
  }
  offscreen.Present();
}

void CDMarker::Redraw() {
  Invalidate();
  RepaintNow(*this);
}

void CDMarker::OnPaint() {
  platform::PaintDC dc(*this);
  Draw(dc);
}

void CDMarker::OnLButtonDown(platform::Point, std::uint32_t) {
  // A press only starts the drag; the value changes on the first move or on release.
  if (!m_draggable) return;
  // Capture keeps mouse messages coming to the bar after the pointer leaves it, so the drag ends
  // on a release anywhere.
  platform::SetCapture(Handle());
  m_dragging = true;
}

void CDMarker::OnMouseMove(platform::Point point, std::uint32_t) {
  if (m_draggable && m_dragging) DragTo(point);
}

void CDMarker::OnLButtonUp(platform::Point point, std::uint32_t) {
  if (!m_draggable || !m_dragging) return;
  DragTo(point);
  // The flag is cleared before the capture is released, so a capture-changed notice arriving
  // during the release finds no drag and does not redraw again.
  m_dragging = false;
  platform::ReleaseCapture();
}

void CDMarker::OnCaptureChanged(platform::WindowHandle) {
  // Capture taken by another window ends the drag, keeping the value last reached.
  if (!m_draggable || !m_dragging) return;
  m_dragging = false;
  Redraw();
}

void CDMarker::OnKillFocus(platform::WindowHandle) {
  if (!m_draggable) return;
  // Losing focus ends any drag, keeping the value reached, and redraws even when no drag was
  // running.
  m_dragging = false;
  Redraw();
}

void CDMarker::DragTo(platform::Point point) {
  // The bar's rectangle and the point are both taken in the parent's coordinates.
  const platform::Rect bar = WindowRect();
  // x is the point moved right by bar.left, and never left of the bar: with bar.left 10, width 200
  // and range 0..100, point.x 50 gives x 60 and value 100 × 50 / 200 = 25, while point.x -5 gives
  // x 10 and value 0.
  const int x = std::max(point.x + bar.left, bar.left);
  // At least 1, so a zero-width bar does not divide by zero.
  const int span = std::max(bar.Width(), 1);
  const int value = m_minimum + (m_maximum - m_minimum) * (x - bar.left) / span;
  // The bounds are ordered before clamping, so a reversed range also works, and points past the
  // right edge give the far end of the range.
  m_value = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
  Redraw();
}

}  // namespace service
