#pragma once

#include <optional>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"

namespace controls {

// The shape a mask image gives a window: every pixel that is not exactly white (red, green
// and blue all 255) belongs to it. Nothing when the mask holds no picture or memory runs out.
std::optional<platform::Region> RegionFromMask(const platform::Bitmap& mask);

}  // namespace controls
