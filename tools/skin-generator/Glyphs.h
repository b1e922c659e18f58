#pragma once

#include <cairo.h>

#include <string>

namespace skins {

// Draws the named icon centred on (cx, cy) within a square of `size` pixels. The icons
// say what a button does without words, so they read the same in every language.
// False for a name without a glyph.
bool DrawGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size,
               unsigned colour);

}  // namespace skins
