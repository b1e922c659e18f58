#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/Bitmap.h"

namespace platform {

enum class ImageStatus {
  kDecoded,
  kUnreadable,     // the file could not be opened or read, or is not a regular file
  kUnknownFormat,  // not BMP, JPEG, GIF or PNG
  kTooLarge,       // dimensions (or file size) beyond what any skin or icon needs
  kDamaged,        // truncated or malformed
};

struct ImageResult {
  ImageStatus status = ImageStatus::kDecoded;
  std::string message;
  bool Ok() const { return status == ImageStatus::kDecoded; }
};

// The largest image file read at all.
inline constexpr std::size_t kMaxImageFileBytes = 64u << 20;

// Decodes a BMP, JPEG, GIF (first frame) or PNG (alpha kept) held in memory. The picture is
// replaced only when decoding succeeds; on any failure it is left as it was.
ImageResult DecodeImage(std::string_view bytes, Bitmap& picture);

// Reads and decodes an image file (the path's case is resolved as the file layer does);
// leaves the picture as it was on any failure.
ImageResult LoadImageFile(const std::string& path, Bitmap& picture);

// Writers for generated skins and screenshots; false when the file could not be written.
bool SavePngFile(const Bitmap& picture, const std::string& path);
bool SaveJpegFile(const Bitmap& picture, const std::string& path, int quality = 92);
// 24 bits per pixel, bottom-up rows: the form mask images take.
bool SaveBmpFile(const Bitmap& picture, const std::string& path);

}  // namespace platform
