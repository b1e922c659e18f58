#pragma once

#include <cairo.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/RoundedRectPath.h"

namespace skins {

// An RGB colour as the theme gives it, 0xRRGGBB.
void SetColour(cairo_t* cr, unsigned rrggbb, double alpha = 1.0);
// Fills the rectangle with an RGB colour as the theme gives it.
void FillRect(cairo_t* cr, double x, double y, double w, double h, unsigned rrggbb);
// The same colour as the graphics layer's colour reference.
platform::ColorRef ToColorRef(unsigned rrggbb);

// A picture to draw a skin image on: a bitmap of the graphics layer with its context.
class Canvas {
 public:
  Canvas(int width, int height) : m_bitmap(width, height), m_context(m_bitmap) {}
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() { return m_context.Cairo(); }
  platform::DeviceContext& Context() { return m_context; }
  // The picture with all drawing finished, ready to be saved or read.
  platform::Bitmap& Picture() {
    m_bitmap.Flush();
    return m_bitmap;
  }
  int Width() const { return m_bitmap.Width(); }
  int Height() const { return m_bitmap.Height(); }

 private:
  platform::Bitmap m_bitmap;
  platform::DeviceContext m_context;
};

}  // namespace skins
