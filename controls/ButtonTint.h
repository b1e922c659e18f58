#pragma once

#include "controls/ButtonImages.h"
#include "platform/graphics/Color.h"

namespace controls {

// The lit pictures of a key coloured `colour`: the first byte of each pixel of the normal
// and hover pictures (the skins draw the part that takes the colour with that byte near full)
// scales the colour and becomes the pixel's alpha. Normal gives the lit normal and disabled
// pictures, keeping pixels whose first byte is 0; hover gives the lit hover and pressed
// pictures, white where that byte is 0.
ButtonImageSet TintImages(const ButtonImageSet& plain, platform::ColorRef colour);

}  // namespace controls
