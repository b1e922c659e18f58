#pragma once

#include "platform/graphics/Bitmap.h"

namespace controls {

// The image made `height` rows tall for a menu of more or fewer rows: the top and bottom
// `edge` rows stay as they are and the rows between repeat downwards, so a one-row menu
// image gives whole rows again. Shorter than the image, its top and bottom halves meet.
// An empty image or height gives an empty bitmap.
platform::Bitmap StretchBySlices(const platform::Bitmap& image, int height, int edge);

}  // namespace controls
