#pragma once

#include "platform/Window.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// Draws a window inside its OnPaint: logical (0, 0) is the window's top-left corner in its
// top-level window's framebuffer, and the clip is the part of the window that is visible
// (its rectangle, its region and its ancestors') and invalid. Outside a paint, or for
// another window than the one being painted, it draws nothing.
class PaintDC : public DeviceContext {
 public:
  explicit PaintDC(const Window& window);
  // The invalid part of the window, in its own coordinates.
  const Rect& PaintRect() const { return m_paintRect; }

 private:
  Rect m_paintRect;
};

// What the compositor hands to the window it paints; used by PaintDC.
struct PaintPass {
  WindowHandle window = 0;
  Bitmap* frame = nullptr;
  Point origin;
  const Region* clip = nullptr;
};
// The pass running on this thread, or null. Set by the display around each WM_PAINT.
PaintPass*& CurrentPaintPass();

}  // namespace platform
