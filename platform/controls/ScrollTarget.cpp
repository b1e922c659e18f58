/*
 * Maps a scroll code to the position it asks for, by lines, by pages, to the thumb or to an end of
 * the range, and leaves clamping to the caller.
 */
#include "platform/controls/ScrollTarget.h"

#include "platform/controls/ControlMessages.h"

namespace platform {

std::optional<int> ScrollTarget(std::uint32_t code, int thumb, const ScrollInfo& info, int line) {
  switch (code) {
    case SB_LINEUP:
      return info.position - line;
    case SB_LINEDOWN:
      return info.position + line;
    case SB_PAGEUP:
      return info.position - info.page;
    case SB_PAGEDOWN:
      return info.position + info.page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return thumb;
    case SB_TOP:
      return info.minimum;
    case SB_BOTTOM:
      // The maximum can lie past the last position a page leaves; the caller's clamp brings it
      // back.
      return info.maximum;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
