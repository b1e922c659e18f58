/*
 * Implements DeviceContext's pixel copies. Blit and TransparentBlit write target rows directly
 * through the rectangles PixelClip yields. StretchBlit and AlphaBlend go through cairo via
 * PaintScaled. Blit clamps the source rectangle to the source, while the scaling calls drop any
 * source rectangle not fully inside it.
 */
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PixelClip.h"

namespace platform {
namespace {

// The part of sourceRect inside the source, with the target point moved along.
bool ClampToSource(const Bitmap& source, Rect& sourceRect, Point& to) {
  if (source.IsEmpty()) return false;
  // Example: sourceRect left -3 with to.x 10 clamps to left 0 and moves to.x to 13, so the
  // remaining pixels still land where they would have.
  const Rect clamped{std::max(sourceRect.left, 0), std::max(sourceRect.top, 0),
                     std::min(sourceRect.right, source.Width()),
                     std::min(sourceRect.bottom, source.Height())};
  to.x += clamped.left - sourceRect.left;
  to.y += clamped.top - sourceRect.top;
  sourceRect = clamped;
  return !sourceRect.IsEmpty();
}

bool Usable(const Bitmap& source, const Rect& sourceRect, const Rect& to) {
  return !source.IsEmpty() && !sourceRect.IsEmpty() && !to.IsEmpty() && sourceRect.left >= 0 &&
         sourceRect.top >= 0 && sourceRect.right <= source.Width() &&
         sourceRect.bottom <= source.Height();
}

// Paints the source rectangle scaled onto the target rectangle through cairo.
void PaintScaled(cairo_t* cr, const Rect& to, const Bitmap& source, const Rect& sourceRect,
                 cairo_filter_t filter, cairo_operator_t op, double alpha) {
  source.Flush();
  cairo_save(cr);
  cairo_rectangle(cr, to.left, to.top, to.Width(), to.Height());
  cairo_clip(cr);
  // The clip is set before the transform, so it stays in the context's current coordinates. After
  // translate and scale, source pixel sourceRect.left/top maps to to.left/top. save and restore
  // keep these changes from reaching later Cairo() users.
  cairo_translate(cr, to.left, to.top);
  cairo_scale(cr, static_cast<double>(to.Width()) / sourceRect.Width(),
              static_cast<double>(to.Height()) / sourceRect.Height());
  cairo_set_source_surface(cr, source.Surface(), -sourceRect.left, -sourceRect.top);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern, filter);
  // Edge pixels repeat outward so a scaled edge is not faded by what lies beyond it.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, op);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace

void DeviceContext::Blit(Point to, const Bitmap& source, const Rect& sourceRect) {
  Rect from = sourceRect;
  if (!ClampToSource(source, from, to)) return;
  const Point at{to.x + m_origin.x, to.y + m_origin.y};
  if (&source == m_target) {
    // Copying within one picture: take the rectangle out first so overlaps do not smear.
    Bitmap part(from.Width(), from.Height());
    if (part.IsEmpty()) return;
    for (int y = 0; y < from.Height(); ++y)
      std::memcpy(part.Row(y), source.Row(from.top + y) + from.left,
                  static_cast<size_t>(from.Width()) * 4);
    // The copy is a separate bitmap, so this call takes the ordinary path below and does not
    // recurse again.
    Blit(to, part, part.Bounds());
    return;
  }
  // Pending cairo drawing on the source must reach its memory before rows are copied directly.
  source.Flush();
  PixelClip clip(*this, Rect{at.x, at.y, at.x + from.Width(), at.y + from.Height()});
  // Target column r.left corresponds to source column from.left + (r.left - at.x), and target row
  // y to source row from.top + (y - at.y).
  for (const Rect& r : clip.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(clip.Target().Row(y) + r.left,
                  source.Row(from.top + y - at.y) + from.left + (r.left - at.x),
                  static_cast<size_t>(r.Width()) * 4);
}

void DeviceContext::StretchBlit(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                                StretchMode mode) {
  // Equal sizes need no scaling, so the direct copy is used; it clamps the source rectangle
  // instead of refusing it.
  if (to.Width() == sourceRect.Width() && to.Height() == sourceRect.Height()) {
    Blit({to.left, to.top}, source, sourceRect);
    return;
  }
  if (!Usable(source, sourceRect, to)) return;
  // CAIRO_OPERATOR_SOURCE replaces target pixels, alpha included, rather than compositing over
  // them.
  PaintScaled(Cairo(), to, source, sourceRect,
              mode == StretchMode::kHalftone ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST,
              CAIRO_OPERATOR_SOURCE, 1.0);
}

void DeviceContext::AlphaBlend(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                               std::uint8_t constantAlpha) {
  if (!Usable(source, sourceRect, to) || constantAlpha == 0) return;
  const bool sameSize = to.Width() == sourceRect.Width() && to.Height() == sourceRect.Height();
  // Same-size blends sample nearest, so pixels are not softened by filtering.
  PaintScaled(Cairo(), to, source, sourceRect, sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD,
              CAIRO_OPERATOR_OVER, constantAlpha / 255.0);
}

void DeviceContext::TransparentBlit(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                                    ColorRef keyColor) {
  if (!Usable(source, sourceRect, to) || &source == m_target) return;
  source.Flush();
  const Rect box = to.Offset(m_origin);
  // Only the colour bytes are compared; the alpha byte of both the key and the source pixel is
  // ignored.
  const std::uint32_t key = OpaquePixel(keyColor) & 0x00FFFFFFu;
  PixelClip clip(*this, box);
  for (const Rect& r : clip.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Nearest sampling, computed in 64 bits. Example: a box 20 wide over a source 10 wide maps x
      // - box.left = 7 to source column 3.
      const int sy = sourceRect.top + static_cast<int>(std::int64_t{y - box.top} *
                                                       sourceRect.Height() / box.Height());
      const std::uint32_t* sourceRow = source.Row(sy);
      std::uint32_t* targetRow = clip.Target().Row(y);
      for (int x = r.left; x < r.right; ++x) {
        const int sx = sourceRect.left + static_cast<int>(std::int64_t{x - box.left} *
                                                          sourceRect.Width() / box.Width());
        const std::uint32_t pixel = sourceRow[sx];
        if ((pixel & 0x00FFFFFFu) != key) targetRow[x] = pixel;
      }
    }
  }
}

}  // namespace platform
