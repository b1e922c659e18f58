/*
 * Converts theme colours written as 0xRRGGBB into cairo sources and graphics-layer colour
 * references by splitting the integer into its red, green and blue bytes.
 */
#include "Canvas.h"

namespace skins {

void SetColour(cairo_t* cr, unsigned rrggbb, double alpha) {
  cairo_set_source_rgba(cr, ((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0,
                        (rrggbb & 0xFF) / 255.0, alpha);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, unsigned rrggbb) {
  SetColour(cr, rrggbb);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

platform::ColorRef ToColorRef(unsigned rrggbb) {
  return platform::Rgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

}  // namespace skins
