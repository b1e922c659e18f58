#include "controls/ButtonTint.h"

#include <cstdint>

#include "controls/RecolourPixels.h"

namespace controls {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Stored pixels are B, G, R, A bytes: the first byte is the lowest of the word. The result
// stays a valid premultiplied pixel, since every channel is at most the alpha.
platform::Bitmap Tinted(const platform::Bitmap& source, platform::ColorRef colour,
                        bool whiteWhereZero) {
  platform::Bitmap tinted = source.Clone();
  const std::uint32_t red = platform::RedOf(colour), green = platform::GreenOf(colour),
                      blue = platform::BlueOf(colour);
  RecolourPixels(tinted, [&](std::uint32_t pixel) {
    const std::uint32_t g = pixel & 0xFF;
    if (g == 0) return whiteWhereZero ? kOpaqueWhite : pixel;
    return g << 24 | (red * g / 255) << 16 | (green * g / 255) << 8 | (blue * g / 255);
  });
  return tinted;
}

}  // namespace

ButtonImageSet TintImages(const ButtonImageSet& plain, platform::ColorRef colour) {
  ButtonImageSet lit;
  lit[ButtonImage::kNormal] = Tinted(plain[ButtonImage::kNormal], colour, false);
  lit[ButtonImage::kDisabled] = lit[ButtonImage::kNormal].Clone();
  lit[ButtonImage::kHover] = Tinted(plain[ButtonImage::kHover], colour, true);
  lit[ButtonImage::kPressed] = lit[ButtonImage::kHover].Clone();
  return lit;
}

}  // namespace controls
