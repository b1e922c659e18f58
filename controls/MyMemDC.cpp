#include "controls/MyMemDC.h"

namespace controls {

namespace {

// The part of the target that drawing can reach, in the target's logical coordinates.
platform::Rect ClipBox(platform::DeviceContext& target) {
  const platform::Rect reach = target.ClipRegion().Extents().Intersect(target.Target().Bounds());
  return reach.Offset(platform::Point{} - target.Origin());
}

}  // namespace

CMyMemDC::CMyMemDC(platform::DeviceContext& target)
    : MemDCBuffer(platform::Bitmap(ClipBox(target).Width(), ClipBox(target).Height())),
      platform::DeviceContext(m_buffer),
      m_target(target),
      m_box(ClipBox(target)) {
  SetOrigin(platform::Point{} - m_box.TopLeft());
  if (m_buffer.IsEmpty()) return;
  m_target.Target().Flush();
  Blit(m_box.TopLeft(), m_target.Target(), m_box.Offset(m_target.Origin()));
}

CMyMemDC::~CMyMemDC() {
  if (m_buffer.IsEmpty()) return;
  m_buffer.Flush();
  m_target.Blit(m_box.TopLeft(), m_buffer);
}

}  // namespace controls
