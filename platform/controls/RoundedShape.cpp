#include "platform/controls/RoundedShape.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

void RoundedPath(cairo_t* cr, double left, double top, double right, double bottom, double radius) {
  const double r = std::min({radius, (right - left) / 2, (bottom - top) / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetColor(cairo_t* cr, ColorRef color) {
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
}

}  // namespace

std::shared_ptr<const Region> RoundedRegion(Size size, int radius) {
  radius = std::clamp(radius, 0, std::min(size.width, size.height) / 2);
  std::vector<Rect> rows;
  rows.reserve(static_cast<std::size_t>(std::max(size.height, 0)));
  for (int y = 0; y < size.height; ++y) {
    const int fromEdge = std::min(y, size.height - 1 - y);
    int inset = 0;
    if (fromEdge < radius) {
      // The row's inner edge, where the arc reaches furthest out: pixels it touches stay in.
      const double dy = radius - fromEdge - 1;
      inset = static_cast<int>(std::floor(radius - std::sqrt(radius * radius - dy * dy)));
    }
    rows.push_back(Rect{inset, y, size.width - inset, y + 1});
  }
  return std::make_shared<const Region>(Region::FromRects(rows));
}

void DrawRoundedPanel(DeviceContext& dc, const Rect& rect, int radius, ColorRef fill,
                      ColorRef border) {
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
  SetColor(cr, border);
  cairo_fill(cr);
  RoundedPath(cr, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1, radius - 1);
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void FillRoundedRect(DeviceContext& dc, const Rect& rect, int radius, ColorRef fill) {
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  RoundedPath(cr, rect.left, rect.top, rect.right, rect.bottom, radius);
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace platform
