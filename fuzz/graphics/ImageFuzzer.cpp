// Image files reach the decoders from skin folders and from icons users pick for their
// profiles: any bytes must either decode or leave the picture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/graphics/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  platform::Bitmap picture(1, 1);
  picture.Fill(0xFF123456);
  const platform::ImageResult result =
      platform::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), picture);
  if (!result.Ok() && (picture.Width() != 1 || picture.PixelAt(0, 0) != 0xFF123456)) std::abort();
  if (result.Ok()) {
    // Every pixel must be addressable, and a stored pixel is premultiplied.
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const std::uint32_t p = picture.PixelAt(x, y);
        const std::uint32_t alpha = p >> 24;
        if (((p >> 16) & 0xFF) > alpha || ((p >> 8) & 0xFF) > alpha || (p & 0xFF) > alpha)
          std::abort();
      }
  }
  return 0;
}
