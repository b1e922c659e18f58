#pragma once

#include "platform/graphics/Bitmap.h"

namespace controls {

// The submenu arrow of the skinned menu's rows: dark on black, which its rows draw as
// transparent.
inline constexpr int kSubmenuArrowBitmap = 4003;
inline constexpr int kSubmenuArrowHeight = 16;

// A bitmap of the library by its number: the arrow is drawn by the library itself, every
// other number is the skin's "res/<number>.bmp" beside the library. Empty when there is none.
platform::Bitmap LoadResourceBitmap(int id);

}  // namespace controls
