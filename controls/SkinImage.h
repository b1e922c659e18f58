#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/graphics/Bitmap.h"

namespace controls {

// Loads a skin image (BMP, JPEG, GIF, or PNG with its alpha) into `bitmap`, replacing what
// it held, and reports the picture's size. A missing or undecodable file leaves the bitmap
// and the size as they were; false then.
bool LoadSkinImage(const std::string& path, platform::Bitmap& bitmap,
                   platform::Size* size = nullptr);

// A new 32-bit bitmap of transparent black pixels, replacing what `bitmap` held; false (and
// `bitmap` emptied) when the size is impossible.
bool CreateBitmap32(int width, int height, platform::Bitmap& bitmap);

// Replaces `destination` with a copy of the rectangle of `source` at one-to-one scale.
// Does nothing when the source holds no picture. Parts of the rectangle outside the source
// stay transparent.
void CutBitmap(platform::Bitmap& destination, const platform::Bitmap& source,
               const platform::Rect& rect);

}  // namespace controls
