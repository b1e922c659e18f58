#include "LoadingBarArt.h"

#include <cairo.h>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/RoundedRectPath.h"

namespace loading_art {
namespace {

using platform::Bitmap;
using platform::DeviceContext;

constexpr double kCornerRadius = 12;

// A mid-tone edge stands out from a dark desktop and from a light one alike.
constexpr std::uint32_t kEdge = 0xFF7C8594;

struct Gradient {
  double top[3];
  double bottom[3];
};
// The empty track: a dark slate so the white caption reads on it.
constexpr Gradient kTrack{{0.255, 0.282, 0.329}, {0.153, 0.169, 0.204}};
// The fill: a clear blue, dark enough at its foot for the caption to stay readable.
constexpr Gradient kFill{{0.231, 0.557, 0.969}, {0.090, 0.353, 0.780}};

void RoundedBar(cairo_t* cr, double inset) {
  platform::RoundedRectPath(cr, inset, inset, kBarWidth - 2 * inset, kBarHeight - 2 * inset,
                            kCornerRadius - inset);
}

Bitmap DrawMask() {
  Bitmap mask(kBarWidth, kBarHeight);
  mask.Fill(0xFFFFFFFF);
  DeviceContext dc(mask);
  cairo_t* cr = dc.Cairo();
  // A window shape has no partial pixels: the outline is decided pixel by pixel.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  RoundedBar(cr, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_fill(cr);
  return mask;
}

Bitmap DrawFace(const Gradient& colours, double glossStrength) {
  Bitmap face(kBarWidth, kBarHeight);
  face.Fill(0xFFFFFFFF);
  DeviceContext dc(face);
  cairo_t* cr = dc.Cairo();
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kBarHeight);
  cairo_pattern_add_color_stop_rgb(body, 0, colours.top[0], colours.top[1], colours.top[2]);
  cairo_pattern_add_color_stop_rgb(body, 1, colours.bottom[0], colours.bottom[1],
                                   colours.bottom[2]);
  RoundedBar(cr, 0);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // A soft sheen over the upper half, fading out before the middle.
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 1, 0, kBarHeight / 2.0);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, glossStrength);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
  RoundedBar(cr, 1.5);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);

  // A faint inner line under the edge gives the bar a rim.
  RoundedBar(cr, 1.5);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
  cairo_stroke(cr);
  return face;
}

// Paints the pixels of the shape that touch the outside with the edge colour, so the edge
// sits exactly where the window's region ends.
void DrawEdge(Bitmap& face, const Bitmap& mask) {
  face.Flush();
  const auto inside = [&mask](int x, int y) {
    return x >= 0 && y >= 0 && x < mask.Width() && y < mask.Height() &&
           (mask.PixelAt(x, y) & 0xFFFFFF) != 0xFFFFFF;
  };
  for (int y = 0; y < face.Height(); ++y)
    for (int x = 0; x < face.Width(); ++x)
      if (inside(x, y) &&
          (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
        face.Row(y)[x] = kEdge;
  face.MarkDirty();
}

}  // namespace

LoadingBarImages DrawLoadingBar() {
  LoadingBarImages images{DrawMask(), DrawFace(kTrack, 0.10), DrawFace(kFill, 0.28)};
  DrawEdge(images.background, images.mask);
  DrawEdge(images.fill, images.mask);
  return images;
}

}  // namespace loading_art
