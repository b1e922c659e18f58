/*
 * Builds a rounded rectangle from four quarter arcs, clockwise in cairo's y-down space, starting
 * at the top-right corner. cairo joins each arc to the end of the one before it with a straight
 * edge.
 */
#include "platform/graphics/RoundedRectPath.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
  radius = std::max(0.0, std::min({radius, width / 2, height / 2}));
  // Starts a new sub-path so the first arc is not joined by a line to whatever point the path
  // already had.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace platform
