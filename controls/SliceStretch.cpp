/*
 * Builds a bitmap of the requested height by copying rows of the source image through a device
 * context. A shorter target joins the image's top and bottom, and a taller one keeps both edges
 * and tiles the middle band.
 */
#include "controls/SliceStretch.h"

#include <algorithm>

#include "platform/graphics/DeviceContext.h"

namespace controls {

platform::Bitmap StretchBySlices(const platform::Bitmap& image, int height, int edge) {
  if (image.IsEmpty() || height <= 0) return {};
  platform::Bitmap result(image.Width(), height);
  if (result.IsEmpty()) return result;
  platform::DeviceContext dc(result);
  const int width = image.Width(), source = image.Height();
  // With a source of 8 rows and a height of 5, top is 2: source rows 0–1 fill rows 0–1, and source
  // rows 5–7 fill rows 2–4.
  if (height <= source) {
    const int top = height / 2;
    dc.Blit({0, 0}, image, {0, 0, width, top});
    dc.Blit({0, top}, image, {0, source - (height - top), width, source});
    return result;
  }
  // The clamp keeps middle at least 1, so the loop always advances; for example, source 3 with
  // edge 5 gives edge 1 and middle 1.
  edge = std::clamp(edge, 0, (source - 1) / 2);
  const int middle = source - 2 * edge;
  dc.Blit({0, 0}, image, {0, 0, width, edge});
  for (int y = edge; y < height - edge; y += middle) {
    const int rows = std::min(middle, height - edge - y);
    dc.Blit({0, y}, image, {0, edge, width, edge + rows});
  }
  dc.Blit({0, height - edge}, image, {0, source - edge, width, source});
  return result;
}

}  // namespace controls
