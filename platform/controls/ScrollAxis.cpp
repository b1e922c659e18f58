/*
 * Keeps a pixel offset within [0, content - visible] and mirrors it into an optional bar. Every
 * move goes through ScrollTo, whose clamp reads the lengths that SetExtent last gave. Scroll turns
 * a bar's code into a target with ScrollTarget before moving.
 */
#include "platform/controls/ScrollAxis.h"

#include <algorithm>
#include <optional>

#include "platform/MessageIds.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ScrollTarget.h"

namespace platform {

bool ScrollAxis::IsFromBar(LParam from) const {
  return m_bar && m_bar->Handle() != 0 && static_cast<WindowHandle>(from) == m_bar->Handle();
}

ScrollInfo ScrollAxis::Range() const {
  // A page equal to the visible length makes the bar's last position content - visible, the same
  // as the offset's limit: content 500 and visible 200 give maximum 499 and last position 300.
  return ScrollInfo{0, std::max(0, m_content - 1), m_visible, m_offset};
}

bool ScrollAxis::SetExtent(int content, int visible) {
  m_content = content;
  m_visible = visible;
  const int before = m_offset;
  m_offset = std::clamp(m_offset, 0, std::max(0, m_content - m_visible));
  bool changed = m_offset != before;
  if (m_bar && m_bar->Handle() != 0) {
    m_bar->SetScrollInfo(Range());
    const bool needed = m_content > m_visible;
    if (needed != m_bar->IsVisible()) {
      m_bar->SetVisible(needed);
      changed = true;
    }
  }
  return changed;
}

bool ScrollAxis::ScrollTo(int offset) {
  offset = std::clamp(offset, 0, std::max(0, m_content - m_visible));
  // The bar is told even when the offset stays, so it follows a clamped position.
  if (m_bar && m_bar->Handle() != 0) m_bar->SetScrollPos(offset);
  if (offset == m_offset) return false;
  m_offset = offset;
  return true;
}

bool ScrollAxis::ScrollIntoView(int top, int bottom) {
  if (top < m_offset) return ScrollTo(top);
  if (bottom > m_offset + m_visible) return ScrollTo(bottom - m_visible);
  return false;
}

bool ScrollAxis::ScrollByWheel(int delta, int line) {
  return ScrollTo(m_offset - delta * 3 * line / WHEEL_DELTA);
}

bool ScrollAxis::Scroll(std::uint32_t code, int line) {
  // The tracking already scrolled to where the thumb was let go.
  if (code == SB_THUMBPOSITION || !m_bar) return false;
  // The position word of the message holds only 16 bits; the bar itself knows the whole
  // number.
  const std::optional<int> target = ScrollTarget(code, m_bar->ThumbPosition(), Range(), line);
  // A code with no target moves nothing and answers false.
  return target && ScrollTo(*target);
}

}  // namespace platform
