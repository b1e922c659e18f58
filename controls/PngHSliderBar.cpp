/*
 * Runs a horizontal slider drawn from images: the track, a pressed copy filled up to the thumb's
 * centre, and a thumb picture chosen by the enabled and hover states. SliderGeometry maps between
 * values and thumb positions. Mouse input only posts kSliderNotification to the owner, with the
 * value and the slider's id; the shown position changes through SetPos. Mouse capture tracks both
 * dragging and the mouse leaving, and losing the capture or being disabled ends a drag.
 */
#include "controls/PngHSliderBar.h"

#include <algorithm>

#include "controls/MyMemDC.h"
#include "controls/SkinImage.h"
#include "platform/InputFocus.h"
#include "platform/display/PaintDC.h"
#include "xml/ControlLayout.h"
#include "xml/XmlLookup.h"

namespace controls {

using platform::Point;
using platform::Rect;

bool CPngHSliderBar::Create(const Rect& rect, std::uint32_t id, platform::WindowHandle owner) {
  m_id = id;
  m_owner = owner;
  // The geometry starts with the window's width and a 0 to 10 range and keeps the thumb width
  // already set; the position goes back to 0.
  m_geometry = SliderGeometry{rect.Width(), m_geometry.thumbWidth, 0, 10};
  m_position = 0;
  return Window::Create(u"", rect, owner, 0, platform::WS_VISIBLE);
}

bool CPngHSliderBar::CreateFromLayout(const xml::CXmlDoc& layouts, std::u16string_view section,
                                      std::u16string_view entry, std::uint32_t id,
                                      platform::WindowHandle owner,
                                      const platform::Bitmap& pageNormal,
                                      const platform::Bitmap& pagePressed,
                                      SliderThumbImages thumb) {
  const xml::ControlLayout layout =
      xml::ParseControlLayout(xml::GetXmlValue(layouts, section, entry));
  if (!Create(Rect{layout.left, layout.top, layout.right, layout.bottom}, id, owner)) return false;
  SetTrackImages(pageNormal, pagePressed);
  SetThumbImages(std::move(thumb));
  return true;
}

void CPngHSliderBar::SetTrackImages(const platform::Bitmap& pageNormal,
                                    const platform::Bitmap& pagePressed) {
  const Rect place = WindowRect();
  // Both images are cut at the window's rectangle as it is now; moving the slider later does not
  // cut them again.
  CutBitmap(m_track, pageNormal, place);
  CutBitmap(m_fill, pagePressed, place);
  Invalidate();
}

void CPngHSliderBar::SetThumbImages(SliderThumbImages thumb) {
  m_thumb = std::move(thumb);
  // The thumb width follows the normal picture, and the thumb goes back to the top edge.
  m_geometry.thumbWidth = m_thumb.normal.Width();
  m_thumbAtTop = true;
  Invalidate();
}

void CPngHSliderBar::SetRange(int minimum, int maximum) {
  const bool changed = minimum != m_geometry.minimum || maximum != m_geometry.maximum;
  m_geometry.minimum = minimum;
  m_geometry.maximum = maximum;
  // The max keeps the clamp valid when maximum is below minimum; for example, range 5 to 2 puts
  // the position at 5.
  m_position = std::clamp(m_position, minimum, std::max(minimum, maximum));
  if (changed) Invalidate();
}

void CPngHSliderBar::SetPos(int position) {
  m_position = position;
  Invalidate();
}

Rect CPngHSliderBar::ThumbRect() const {
  const int left = m_geometry.ThumbLeft(m_position);
  const int height = m_thumb.normal.Height();
  // When the thumb is not at the top, it sits on the bottom edge.
  const int top = m_thumbAtTop ? 0 : ClientRect().Height() - height;
  return Rect{left, top, left + m_geometry.thumbWidth, top + height};
}

const platform::Bitmap& CPngHSliderBar::ThumbPicture() const {
  // Disabled wins over hover, and a missing picture falls back to the normal one.
  if (!IsEnabled() && !m_thumb.disabled.IsEmpty()) return m_thumb.disabled;
  if (m_hover && !m_thumb.hover.IsEmpty()) return m_thumb.hover;
  return m_thumb.normal;
}

void CPngHSliderBar::OnPaint() {
  platform::PaintDC paint(*this);
  CMyMemDC dc(paint);
  if (!m_track.IsEmpty()) dc.Blit(Point{}, m_track);
  const Rect thumb = ThumbRect();
  const int centre = thumb.left + m_geometry.thumbWidth / 2;
  if (!m_fill.IsEmpty() && centre > 0) {
    // The pressed track shows from the left edge to the thumb's centre, capped at the image width;
    // for example, a thumb at left 40 with width 20 fills 50 pixels.
    dc.Blit(Point{}, m_fill, Rect{0, 0, std::min(centre, m_fill.Width()), m_fill.Height()});
  }
  const platform::Bitmap& picture = ThumbPicture();
  if (!picture.IsEmpty()) dc.AlphaBlend(thumb, picture, picture.Bounds());
}

void CPngHSliderBar::OnMouseMove(Point point, std::uint32_t keyState) {
  const bool leftDown = (keyState & platform::MK_LBUTTON) != 0;
  // A move with the left button held that did not start on the slider is ignored.
  if (leftDown && !m_hover && !m_dragging) return;
  // Holding the capture while the mouse is over the slider is how it learns that the
  // mouse left, as the skinned buttons do.
  if (platform::CaptureWindow() != Handle()) {
    // Capture is taken only while some window is active.
    if (platform::ActiveWindow() != 0) platform::SetCapture(Handle());
  } else if (!ClientRect().Contains(point) && !leftDown) {
    // Capture is released only when the mouse is outside and the button is up, so a drag keeps
    // receiving moves.
    platform::ReleaseCapture();
  }
  // While dragging, the thumb stays lit wherever the mouse is.
  SetHover(m_dragging || ThumbRect().Contains(point));
  if (!m_dragging) return;
  const int value = m_geometry.ValueAt(point.x);
  // Only changed values are posted, but m_position changes only when the owner calls SetPos, so
  // the same value can be posted again until then.
  if (value != m_position) Notify(value);
}

void CPngHSliderBar::OnLButtonDown(Point, std::uint32_t) {
  // A press anywhere on the slider starts a drag; the thumb does not move until the mouse moves or
  // the button is released.
  m_dragging = true;
  platform::SetCapture(Handle());
  SetHover(true);
}

void CPngHSliderBar::OnLButtonUp(Point point, std::uint32_t) {
  if (!m_dragging) return;
  m_dragging = false;
  if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  SetHover(ThumbRect().Contains(point));
  // The release always posts the value under the mouse, even when it is unchanged.
  Notify(m_geometry.ValueAt(point.x));
}

void CPngHSliderBar::OnMouseLeave() {
  // During a drag the capture keeps moves coming, so leaving the slider does not drop the hover.
  if (!m_dragging) SetHover(false);
}

void CPngHSliderBar::OnCaptureChanged(platform::WindowHandle newCapture) {
  // The slider taking the capture itself is not a loss; any other window taking it ends the drag.
  if (newCapture == Handle()) return;
  m_dragging = false;
  SetHover(false);
}

void CPngHSliderBar::OnEnable(bool enabled) {
  if (!enabled) {
    m_dragging = false;
    if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
    m_hover = false;
  }
  Invalidate();
}

// Only the width feeds the geometry; the track images are not cut again.
void CPngHSliderBar::OnSize(std::uint32_t, int width, int) { m_geometry.width = width; }

void CPngHSliderBar::SetHover(bool hover) {
  if (hover == m_hover) return;
  m_hover = hover;
  Invalidate();
}

void CPngHSliderBar::Notify(int value) const {
  // wParam carries the value and lParam the slider's id.
  platform::PostToWindow(m_owner, kSliderNotification, static_cast<platform::WParam>(value), m_id);
}

}  // namespace controls
