/*
 * Cuts a button's four state pictures out of its page's images, and makes a copy with alpha forced
 * opaque for screens that ignore it.
 */
#include "controls/ButtonImages.h"

#include <algorithm>

#include "controls/RecolourPixels.h"
#include "controls/SkinImage.h"

namespace controls {

ButtonImageSet ButtonImageSet::Clone() const {
  ButtonImageSet copy;
  for (std::size_t i = 0; i < images.size(); ++i) copy.images[i] = images[i].Clone();
  return copy;
}

namespace {

bool IsOpaque(const platform::Bitmap& picture) {
  // Flushed before its rows are read.
  picture.Flush();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

std::optional<ButtonImageSet> ScreenImages(const ButtonImageSet& set) {
  // No copy is made when all four are opaque; a picture with no pixels counts as opaque.
  if (std::all_of(set.images.begin(), set.images.end(), IsOpaque)) return std::nullopt;
  ButtonImageSet screen = set.Clone();
  for (platform::Bitmap& picture : screen.images)
    RecolourPixels(picture, [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
  return screen;
}

ButtonImageSet CutButtonImages(const PageImages& page, const platform::Rect& rect) {
  // Per-button images are cut from their origin at the button's size, e.g. rect (10, 20)-(50, 44)
  // cuts (0, 0)-(40, 24).
  const platform::Rect from =
      page.perButton ? platform::Rect{0, 0, rect.Width(), rect.Height()} : rect;
  ButtonImageSet set;
  for (std::size_t i = 0; i < set.images.size(); ++i) {
    // A null page leaves that picture default-constructed.
    if (page.pages[i] != nullptr) CutBitmap(set.images[i], *page.pages[i], from);
  }
  return set;
}

}  // namespace controls
