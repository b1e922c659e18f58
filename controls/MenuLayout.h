#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace controls {

// The skinned menu's scroll bar sits at the menu image's right edge.
inline constexpr int kMenuScrollBarWidth = 12;

// What the menu's size follows from.
struct MenuMeasures {
  platform::Size image;  // the normal image's size
  int rowHeight = 0;     // 0: the image's height
  int sideMargin = 0;
  int topMargin = 0;
  int headerHeight = 0;  // 0: no header button
  int footerHeight = 0;
  int itemCount = 0;
  int maxRows = 8;
};

struct MenuLayout {
  int visibleRows = 0;
  int rowHeight = 0;
  int rowWidth = 0;  // already narrowed when the scroll bar shows
  platform::Size window;
  platform::Rect header;  // empty without a header
  platform::Rect footer;
  platform::Rect scrollBar;
  bool scrollBarShown = false;

  platform::Rect Row(int row) const;
};

// Rows below the header, one row height each; the scroll bar (shown only when the items
// outnumber the rows, which then lose its width) along the image's right edge.
MenuLayout LayOutMenu(const MenuMeasures& measures);

// The first item shown, kept so that the rows never run past the last item.
int ClampScrollOffset(int offset, int itemCount, int visibleRows);

// The first item shown after a vertical scroll command (SB_LINEUP ... SB_BOTTOM), clamped.
int ScrollOffsetAfter(std::uint32_t code, int thumbPosition, int offset, int itemCount,
                      int visibleRows);

}  // namespace controls
