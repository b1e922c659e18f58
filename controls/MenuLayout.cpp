/*
 * Computes the skinned menu's window size and the rectangles of its header, rows, footer and
 * scroll bar from its measures, and keeps scroll offsets within the items. The parts are stacked
 * from the top down: top margin, header, visible rows, footer, and the top margin once more below
 * the footer.
 */
#include "controls/MenuLayout.h"

#include <algorithm>

#include "platform/controls/ScrollTarget.h"

namespace controls {

platform::Rect MenuLayout::Row(int row) const {
  // The header's edges stand even when it has no height.
  const int top = header.bottom + row * rowHeight;
  // Rows are rowWidth wide, so they stop short of the scroll bar when it shows.
  return {header.left, top, header.left + rowWidth, top + rowHeight};
}

MenuLayout LayOutMenu(const MenuMeasures& m) {
  MenuLayout layout;
  layout.rowHeight = m.rowHeight > 0 ? m.rowHeight : m.image.height;
  // A negative maxRows counts as 0. For example, 12 items with maxRows 8 show 8 rows and the
  // scroll bar.
  layout.visibleRows = std::clamp(m.itemCount, 0, std::max(m.maxRows, 0));
  const int height =
      layout.visibleRows * layout.rowHeight + 2 * m.topMargin + m.headerHeight + m.footerHeight;
  layout.window = {m.image.width, height};
  const int innerWidth = m.image.width - 2 * m.sideMargin;
  layout.header = {m.sideMargin, m.topMargin, m.sideMargin + innerWidth,
                   m.topMargin + m.headerHeight};
  const int rowsBottom = layout.header.bottom + layout.visibleRows * layout.rowHeight;
  layout.footer = {m.sideMargin, rowsBottom, m.sideMargin + innerWidth,
                   rowsBottom + m.footerHeight};
  // The bar spans only the rows, from the header's bottom to the rows' bottom; its rectangle is
  // set even when it is hidden.
  layout.scrollBar = {m.image.width - kMenuScrollBarWidth, layout.header.bottom, m.image.width,
                      rowsBottom};
  layout.scrollBarShown = m.itemCount > layout.visibleRows;
  layout.rowWidth = innerWidth - (layout.scrollBarShown ? kMenuScrollBarWidth : 0);
  return layout;
}

int ClampScrollOffset(int offset, int itemCount, int visibleRows) {
  // For example, 12 items in 8 rows allow offsets 0 to 4; when there are fewer items than rows,
  // the offset stays at 0.
  return std::clamp(offset, 0, std::max(itemCount - visibleRows, 0));
}

int ScrollOffsetAfter(std::uint32_t code, int thumbPosition, int offset, int itemCount,
                      int visibleRows) {
  const platform::ScrollInfo rows{0, itemCount, visibleRows, offset};
  // A scroll command for which ScrollTarget gives no target leaves the offset where it was.
  return ClampScrollOffset(platform::ScrollTarget(code, thumbPosition, rows).value_or(offset),
                           itemCount, visibleRows);
}

}  // namespace controls
