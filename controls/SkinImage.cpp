/*
 * Small helpers for skin bitmaps: loading an image file with a debug trace on failure, making a
 * blank 32-bit bitmap, and copying a rectangle out of a picture.
 */
#include "controls/SkinImage.h"

#include "platform/DebugOutput.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageFile.h"

namespace controls {

bool LoadSkinImage(const std::string& path, platform::Bitmap& bitmap, platform::Size* size) {
  const platform::ImageResult result = platform::LoadImageFile(path, bitmap);
  if (!result.Ok()) {
    platform::DebugTrace("skin image: %s", result.message.c_str());
    return false;
  }
  if (size) *size = bitmap.Size();
  return true;
}

bool CreateBitmap32(int width, int height, platform::Bitmap& bitmap) {
  bitmap = platform::Bitmap(width, height);
  return !bitmap.IsEmpty();
}

void CutBitmap(platform::Bitmap& destination, const platform::Bitmap& source,
               const platform::Rect& rect) {
  if (source.IsEmpty()) return;
  // The destination is replaced before drawing; an impossible size leaves it empty and stops here.
  if (!CreateBitmap32(rect.Width(), rect.Height(), destination)) return;
  platform::DeviceContext dc(destination);
  // Both rectangles are the same size, so the copy is one to one.
  dc.StretchBlit({0, 0, rect.Width(), rect.Height()}, source, rect,
                 platform::StretchMode::kHalftone);
}

}  // namespace controls
