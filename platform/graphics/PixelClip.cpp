/*
 * Prepares a bitmap for direct pixel writes. It flushes cairo first and reduces the context's clip
 * to the box as a list of rectangles. On destruction it marks the bitmap dirty if there were any
 * rectangles to write to.
 */
#include "platform/graphics/PixelClip.h"

#include <algorithm>

namespace platform {

PixelClip::PixelClip(DeviceContext& context, const Rect& targetBox) : m_target(&context.Target()) {
  // An empty bitmap leaves no rectangles, so callers return early and the destructor marks
  // nothing.
  if (m_target->IsEmpty()) return;
  m_target->Flush();
  Region area = context.ClipRegion();
  area.Intersect(targetBox);
  m_rects = area.Rects();
}

PixelClip::~PixelClip() {
  if (!m_rects.empty()) m_target->MarkDirty();
}

bool PixelClip::Contains(Point targetPoint) const {
  return std::any_of(m_rects.begin(), m_rects.end(),
                     [targetPoint](const Rect& r) { return r.Contains(targetPoint); });
}

}  // namespace platform
