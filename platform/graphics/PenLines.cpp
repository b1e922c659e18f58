/*
 * Draws one-pixel lines and rectangle outlines by writing pixels directly. The writes are limited
 * by a PixelClip built from the context's clip and the shape's bounding box.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PixelClip.h"

namespace platform {
namespace {

void Plot(PixelClip& clip, Point at, std::uint32_t pen, RasterOp op) {
  if (!clip.Contains(at)) return;
  std::uint32_t& pixel = clip.Target().Row(at.y)[at.x];
  // The non-copy op writes the complement of pen XOR pixel into the colour bytes and keeps the
  // pixel's own alpha byte.
  if (op == RasterOp::kCopy)
    pixel = pen;
  else
    pixel = (pixel & 0xFF000000u) | (~(pen ^ pixel) & 0x00FFFFFFu);
}

Rect BoxOf(Point a, Point b) {
  // Right and bottom are exclusive. For example, points (2,3) and (5,1) give left 2, top 1, right
  // 6, bottom 4.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

}  // namespace

void DeviceContext::Line(Point from, Point to, ColorRef color, RasterOp op) {
  const Point a{from.x + m_origin.x, from.y + m_origin.y};
  const Point b{to.x + m_origin.x, to.y + m_origin.y};
  PixelClip clip(*this, BoxOf(a, b));
  if (clip.Rects().empty()) return;
  const std::uint32_t pen = OpaquePixel(color);
  // Integer Bresenham stepping. dy is kept negative so that one error term decides both the x step
  // and the y step.
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  Point p = a;
  // The loop stops on reaching b without plotting it, so the end point is left out and a line from
  // a point to itself draws nothing.
  while (p != b) {
    Plot(clip, p, pen, op);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      p.y += sy;
    }
  }
}

void DeviceContext::FrameRect(const Rect& rect, ColorRef color, RasterOp op) {
  if (rect.IsEmpty()) return;
  const Rect box = rect.Offset(m_origin);
  PixelClip clip(*this, box);
  if (clip.Rects().empty()) return;
  const std::uint32_t pen = OpaquePixel(color);
  for (int x = box.left; x < box.right; ++x) {
    Plot(clip, {x, box.top}, pen, op);
    // A one-pixel-tall box plots its single row once. Plotting it twice would undo the inverting
    // op.
    if (box.bottom - 1 != box.top) Plot(clip, {x, box.bottom - 1}, pen, op);
  }
  // The side pixels skip the top and bottom rows, which were drawn above.
  for (int y = box.top + 1; y < box.bottom - 1; ++y) {
    Plot(clip, {box.left, y}, pen, op);
    if (box.right - 1 != box.left) Plot(clip, {box.right - 1, y}, pen, op);
  }
}

}  // namespace platform
