#pragma once

#include <string_view>

#include "platform/graphics/ImageFile.h"

// One decoder per format; each fills `picture` only on success.
namespace platform::image_decoders {

ImageResult DecodeBmp(std::string_view bytes, Bitmap& picture);
ImageResult DecodePng(std::string_view bytes, Bitmap& picture);
ImageResult DecodeJpeg(std::string_view bytes, Bitmap& picture);
ImageResult DecodeGif(std::string_view bytes, Bitmap& picture);

inline ImageResult Damaged(std::string message) {
  return {ImageStatus::kDamaged, std::move(message)};
}
ImageResult TooLarge(long long width, long long height);

}  // namespace platform::image_decoders
