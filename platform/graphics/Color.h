#pragma once

#include <cstdint>

namespace platform {

// The system's colour reference: 0x00BBGGRR, red in the lowest byte.
using ColorRef = std::uint32_t;

// What GetPixel answers for a point outside the picture or the clip region.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFF;

constexpr ColorRef Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColorRef{red} | ColorRef{green} << 8 | ColorRef{blue} << 16;
}
constexpr std::uint8_t RedOf(ColorRef color) { return color & 0xFF; }
constexpr std::uint8_t GreenOf(ColorRef color) { return (color >> 8) & 0xFF; }
constexpr std::uint8_t BlueOf(ColorRef color) { return (color >> 16) & 0xFF; }

// A pixel as stored in a Bitmap: cairo's premultiplied ARGB32 word (bytes B, G, R, A in
// memory on this little-endian machine).
constexpr std::uint32_t OpaquePixel(ColorRef color) {
  return 0xFF000000u | std::uint32_t{RedOf(color)} << 16 | std::uint32_t{GreenOf(color)} << 8 |
         BlueOf(color);
}

// The colour of a stored pixel with its alpha taken out again.
constexpr ColorRef ColorOfPixel(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  if (alpha != 0 && alpha != 0xFF) {
    red = (red * 255 + alpha / 2) / alpha;
    green = (green * 255 + alpha / 2) / alpha;
    blue = (blue * 255 + alpha / 2) / alpha;
  }
  return Rgb(static_cast<std::uint8_t>(red > 255 ? 255 : red),
             static_cast<std::uint8_t>(green > 255 ? 255 : green),
             static_cast<std::uint8_t>(blue > 255 ? 255 : blue));
}

// Straight (not premultiplied) components into a stored pixel.
constexpr std::uint32_t PremultipliedPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                           std::uint8_t alpha) {
  const auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
  return std::uint32_t{alpha} << 24 | scale(red) << 16 | scale(green) << 8 | scale(blue);
}

}  // namespace platform
