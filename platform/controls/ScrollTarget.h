#pragma once

#include <cstdint>
#include <optional>

#include "platform/controls/ScrollBar.h"

namespace platform {

// Where a scroll command (the low word of WM_VSCROLL or WM_HSCROLL) asks to move from
// `info.position`: a line or a page either way, to the thumb's position for SB_THUMBTRACK
// and SB_THUMBPOSITION, or to either end of the range. The result is not clamped, since each
// scroller keeps its own limits; nullopt for a code that moves nothing (SB_ENDSCROLL).
std::optional<int> ScrollTarget(std::uint32_t code, int thumb, const ScrollInfo& info,
                                int line = 1);

}  // namespace platform
