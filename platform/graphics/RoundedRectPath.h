#pragma once

#include <cairo.h>

namespace platform {

// Adds a closed sub-path of a rectangle with its corners rounded to `radius` (at most half
// the shorter side, at least 0) to the current path, for the caller to fill or stroke.
void RoundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace platform
