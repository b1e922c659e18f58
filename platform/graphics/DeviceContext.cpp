/*
 * Holds the drawing state that the drawing calls share: origin, clip and a cairo context made on
 * first use. Setters only record state and mark cairo stale. Cairo() reapplies clip and origin
 * before handing the context out, so cairo drawing and direct pixel writes respect the same clip.
 */
#include "platform/graphics/DeviceContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/graphics/PixelClip.h"

namespace platform {

DeviceContext::DeviceContext(Bitmap& target) : m_target(&target) {}

DeviceContext::~DeviceContext() {
  // The Pango layout is released before the cairo context.
  if (m_layout) g_object_unref(m_layout);
  if (m_cairo) cairo_destroy(m_cairo);
}

void DeviceContext::SetOrigin(Point origin) {
  m_origin = origin;
  m_cairoStateStale = true;
}

void DeviceContext::SetClipRegion(const Region& targetRegion) {
  m_clip = targetRegion;
  m_cairoStateStale = true;
}

void DeviceContext::ResetClip() {
  m_clip.reset();
  m_cairoStateStale = true;
}

void DeviceContext::IntersectClipRect(const Rect& logical) {
  // Because this starts from ClipRegion, narrowing with no clip set starts from the whole target.
  Region narrowed = ClipRegion();
  narrowed.Intersect(logical.Offset(m_origin));
  m_clip = std::move(narrowed);
  m_cairoStateStale = true;
}

Region DeviceContext::ClipRegion() const {
  Region area(m_target->Bounds());
  if (m_clip) area.Intersect(*m_clip);
  return area;
}

cairo_t* DeviceContext::Cairo() {
  if (!m_cairo) {
    if (m_target->IsEmpty()) {
      // Drawing on an empty bitmap goes nowhere, as the other calls do.
      cairo_surface_t* nothing = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
      m_cairo = cairo_create(nothing);
      cairo_surface_destroy(nothing);
    } else {
      m_cairo = cairo_create(m_target->Surface());
    }
  }
  if (m_cairoStateStale) ApplyCairoState();
  return m_cairo;
}

void DeviceContext::ApplyCairoState() {
  // Clip rectangles are added while the matrix is identity, so they stay in target coordinates;
  // the origin is applied after them.
  cairo_reset_clip(m_cairo);
  cairo_identity_matrix(m_cairo);
  if (m_clip) {
    cairo_new_path(m_cairo);
    for (const Rect& r : ClipRegion().Rects())
      cairo_rectangle(m_cairo, r.left, r.top, r.Width(), r.Height());
    cairo_clip(m_cairo);
  }
  cairo_translate(m_cairo, m_origin.x, m_origin.y);
  if (m_layout) pango_cairo_update_layout(m_cairo, m_layout);
  m_cairoStateStale = false;
}

void DeviceContext::FillRect(const Rect& rect, ColorRef color) {
  PixelClip clip(*this, rect.Offset(m_origin));
  const std::uint32_t pixel = OpaquePixel(color);
  for (const Rect& r : clip.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      std::fill_n(clip.Target().Row(y) + r.left, r.Width(), pixel);
}

ColorRef DeviceContext::GetPixel(Point point) {
  const Point at{point.x + m_origin.x, point.y + m_origin.y};
  PixelClip clip(*this, Rect{at.x, at.y, at.x + 1, at.y + 1});
  // No rectangle means the point lies outside the target or the clip.
  if (clip.Rects().empty()) return kInvalidColor;
  return ColorOfPixel(m_target->PixelAt(at.x, at.y));
}

}  // namespace platform
