#pragma once

#include <vector>

#include "platform/graphics/DeviceContext.h"

namespace platform {

// The part of a target-space box that a context may write to, as rectangles, for the
// operations that write pixels themselves. Finishes cairo's drawing on the target first and
// tells cairo about the new pixels when it goes.
class PixelClip {
 public:
  PixelClip(DeviceContext& context, const Rect& targetBox);
  ~PixelClip();
  PixelClip(const PixelClip&) = delete;
  PixelClip& operator=(const PixelClip&) = delete;

  const std::vector<Rect>& Rects() const { return m_rects; }
  bool Contains(Point targetPoint) const;
  Bitmap& Target() { return *m_target; }

 private:
  Bitmap* m_target;
  std::vector<Rect> m_rects;
};

}  // namespace platform
