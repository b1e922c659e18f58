#pragma once

#include <cstdint>

#include "platform/graphics/Bitmap.h"

namespace controls {

// Replaces every pixel of `picture` with what `recolour` makes of it, in place. Pixels are
// premultiplied B, G, R, A bytes, the first byte the lowest of the word; drawing still
// pending on the picture lands before the pixels are read.
template <typename Recolour>
void RecolourPixels(platform::Bitmap& picture, Recolour recolour) {
  picture.Flush();
  for (int y = 0; y < picture.Height(); ++y) {
    std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = recolour(row[x]);
  }
  picture.MarkDirty();
}

}  // namespace controls
