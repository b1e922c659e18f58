/*
 * Shapes a popup as a rounded rectangle: RoundedRegion builds the window region one row at a time,
 * and DrawRoundedPanel paints the panel inside that region.
 */
#include "platform/controls/RoundedShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/controls/ControlTheme.h"

namespace platform {

std::shared_ptr<const Region> RoundedRegion(Size size, int radius) {
  // Clamped to half the shorter side, so opposite arcs never cross; a negative radius gives square
  // corners.
  radius = std::clamp(radius, 0, std::min(size.width, size.height) / 2);
  std::vector<Rect> rows;
  rows.reserve(static_cast<std::size_t>(std::max(size.height, 0)));
  for (int y = 0; y < size.height; ++y) {
    const int fromEdge = std::min(y, size.height - 1 - y);
    int inset = 0;
    if (fromEdge < radius) {
      // The row's inner edge, where the arc reaches furthest out: pixels it touches stay in.
      const double dy = radius - fromEdge - 1;
      // For radius 6, the outermost row has dy 5 and inset floor(6 - √11) = 2, and the sixth row
      // in has dy 0 and no inset.
      inset = static_cast<int>(std::floor(radius - std::sqrt(radius * radius - dy * dy)));
    }
    rows.push_back(Rect{inset, y, size.width - inset, y + 1});
  }
  return std::make_shared<const Region>(Region::FromRects(rows));
}

void DrawRoundedPanel(DeviceContext& dc, const Rect& rect, int radius, ColorRef fill,
                      ColorRef border) {
  dc.FillRect(rect, border);
  theme::FillRoundRect(dc, Rect{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
                       radius - 1, fill);
}

}  // namespace platform
