#include "platform/display/PaintDC.h"

namespace platform {

namespace {

// What a PaintDC draws on when there is nothing to paint: a pixel it is never allowed to touch.
Bitmap& NowhereBitmap() {
  thread_local Bitmap nowhere(1, 1);
  return nowhere;
}

PaintPass* PassFor(const Window& window) {
  PaintPass* pass = CurrentPaintPass();
  return pass != nullptr && pass->window == window.Handle() && pass->frame != nullptr ? pass
                                                                                      : nullptr;
}

}  // namespace

PaintPass*& CurrentPaintPass() {
  thread_local PaintPass* pass = nullptr;
  return pass;
}

PaintDC::PaintDC(const Window& window)
    : DeviceContext(PassFor(window) != nullptr ? *PassFor(window)->frame : NowhereBitmap()) {
  const PaintPass* pass = PassFor(window);
  if (pass == nullptr) {
    SetClipRegion(Region());
    return;
  }
  SetOrigin(pass->origin);
  SetClipRegion(*pass->clip);
  m_paintRect = pass->clip->Extents().Offset(Point{} - pass->origin);
}

}  // namespace platform
