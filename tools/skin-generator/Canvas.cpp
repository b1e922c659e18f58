#include "Canvas.h"

namespace skins {

void SetColour(cairo_t* cr, unsigned rrggbb, double alpha) {
  cairo_set_source_rgba(cr, ((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0,
                        (rrggbb & 0xFF) / 255.0, alpha);
}

platform::ColorRef ToColorRef(unsigned rrggbb) {
  return platform::Rgb((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

}  // namespace skins
