#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace platform::test {

// A small picture written as rows of letters, each letter a pixel of the palette.
using PixelArt = std::vector<std::string>;
using Palette = std::map<char, std::uint32_t>;

Bitmap BitmapFromArt(const PixelArt& art, const Palette& palette);

// Every pixel within `tolerance` of the reference in each channel (alpha included).
::testing::AssertionResult PixelsNear(const Bitmap& actual, const Bitmap& reference, int tolerance);

// The smallest rectangle holding every pixel that differs from `background`; empty when
// none does.
Rect InkBounds(const Bitmap& bitmap, std::uint32_t background);

}  // namespace platform::test
