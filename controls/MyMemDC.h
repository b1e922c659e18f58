#pragma once

#include "platform/Geometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

namespace controls {

// The picture a CMyMemDC gathers; a base of its own so that it exists before the context
// that draws on it.
class MemDCBuffer {
 protected:
  explicit MemDCBuffer(platform::Bitmap buffer) : m_buffer(std::move(buffer)) {}
  platform::Bitmap m_buffer;
};

// Flicker-free painting: drawing goes to an off-screen copy of the target's clip box, with
// the target's logical coordinates, and the whole box is copied back to the target when the
// context is destroyed. The copy starts as the target's pixels, so what the painter leaves
// alone stays as it was.
class CMyMemDC : private MemDCBuffer, public platform::DeviceContext {
 public:
  explicit CMyMemDC(platform::DeviceContext& target);
  ~CMyMemDC();
  CMyMemDC(const CMyMemDC&) = delete;
  CMyMemDC& operator=(const CMyMemDC&) = delete;

  // The painted box in the target's logical coordinates.
  const platform::Rect& PaintBox() const { return m_box; }

 private:
  platform::DeviceContext& m_target;
  platform::Rect m_box;
};

}  // namespace controls
