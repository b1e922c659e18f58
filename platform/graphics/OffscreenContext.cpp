/*
 * Draws into a bitmap the size of the area, with the origin offset so that target coordinates land
 * on it. Present copies the result back onto the target at the area's corner.
 */
#include "platform/graphics/OffscreenContext.h"

namespace platform {

OffscreenContext::OffscreenContext(DeviceContext& target, const Rect& area)
    : m_target(target), m_area(area), m_buffer(area.Width(), area.Height()), m_context(m_buffer) {
  m_context.SetOrigin({-area.left, -area.top});
}

void OffscreenContext::Present() {
  // Finishes cairo's pending drawing on the buffer before its pixels are copied.
  m_buffer.Flush();
  m_target.Blit({m_area.left, m_area.top}, m_buffer);
}

}  // namespace platform
