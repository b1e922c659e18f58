#include "controls/ButtonImages.h"

#include "controls/SkinImage.h"

namespace controls {

ButtonImageSet ButtonImageSet::Clone() const {
  ButtonImageSet copy;
  for (std::size_t i = 0; i < images.size(); ++i) copy.images[i] = images[i].Clone();
  return copy;
}

ButtonImageSet CutButtonImages(const PageImages& page, const platform::Rect& rect) {
  const platform::Rect from =
      page.perButton ? platform::Rect{0, 0, rect.Width(), rect.Height()} : rect;
  ButtonImageSet set;
  for (std::size_t i = 0; i < set.images.size(); ++i) {
    if (page.pages[i] != nullptr) CutBitmap(set.images[i], *page.pages[i], from);
  }
  return set;
}

}  // namespace controls
