/*
 * Decodes a PNG through libpng's simplified API straight into a new bitmap, then premultiplies
 * each pixel whose alpha is not full. The caller's picture is replaced only after all of that
 * succeeds.
 */
#include <png.h>

#include "platform/graphics/ImageDecoders.h"

namespace platform::image_decoders {

ImageResult DecodePng(std::string_view bytes, Bitmap& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return Damaged(std::string("PNG: ") + image.message);
  // The sides are checked against kMaxSide first, so the casts to int below cannot turn a huge
  // value negative before IsSizeAllowed sees it.
  if (image.width > static_cast<png_uint_32>(Bitmap::kMaxSide) ||
      image.height > static_cast<png_uint_32>(Bitmap::kMaxSide) ||
      !Bitmap::IsSizeAllowed(static_cast<int>(image.width), static_cast<int>(image.height))) {
    png_image_free(&image);
    return TooLarge(image.width, image.height);
  }
  Bitmap decoded(static_cast<int>(image.width), static_cast<int>(image.height));
  // A bitmap that comes out empty has nothing to decode into and is reported as too large.
  if (decoded.IsEmpty()) {
    png_image_free(&image);
    return TooLarge(image.width, image.height);
  }
  // Straight BGRA bytes are the stored pixel layout before premultiplying.
  image.format = PNG_FORMAT_BGRA;
  // The row stride is passed in bytes, four per pixel, so libpng honours any padding the bitmap
  // keeps at the ends of rows.
  if (!png_image_finish_read(&image, nullptr, decoded.Row(0), decoded.StrideInPixels() * 4,
                             nullptr))
    return Damaged(std::string("PNG: ") + image.message);
  for (int y = 0; y < decoded.Height(); ++y) {
    std::uint32_t* row = decoded.Row(y);
    for (int x = 0; x < decoded.Width(); ++x) {
      const std::uint32_t p = row[x];
      const auto alpha = static_cast<std::uint8_t>(p >> 24);
      // A fully opaque pixel already equals its premultiplied form and is left as read.
      if (alpha != 0xFF)
        row[x] = PremultipliedPixel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, alpha);
    }
  }
  decoded.MarkDirty();
  picture = std::move(decoded);
  return {};
}

}  // namespace platform::image_decoders
