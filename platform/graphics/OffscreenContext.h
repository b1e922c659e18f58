#pragma once

#include "platform/graphics/DeviceContext.h"

namespace platform {

// Drawing gathered in an off-screen bitmap and copied to the target in one step, so a
// repaint never shows half-drawn states. Logical coordinates are those of the target
// context: drawing at `area.left` lands at the bitmap's left edge.
class OffscreenContext {
 public:
  OffscreenContext(DeviceContext& target, const Rect& area);
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  DeviceContext& Context() { return m_context; }
  // Copies the gathered picture onto the target's area.
  void Present();

 private:
  DeviceContext& m_target;
  Rect m_area;
  Bitmap m_buffer;
  DeviceContext m_context;
};

}  // namespace platform
