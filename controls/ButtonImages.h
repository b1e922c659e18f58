#pragma once

#include <array>
#include <optional>

#include "platform/Geometry.h"
#include "platform/graphics/Bitmap.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace controls {

// The four pictures of a skinned button, in the order the pages name their images.
enum class ButtonImage { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

struct ButtonImageSet {
  std::array<platform::Bitmap, 4> images;

  platform::Bitmap& operator[](ButtonImage which) { return images[static_cast<int>(which)]; }
  const platform::Bitmap& operator[](ButtonImage which) const {
    return images[static_cast<int>(which)];
  }
  ButtonImageSet Clone() const;
};

// The pictures as the screen takes them, which ignores alpha: see-through pixels (a tinted
// key's) become opaque with the colour they hold, scaled as it is. Nothing when every
// picture is opaque already.
std::optional<ButtonImageSet> ScreenImages(const ButtonImageSet& set);

// What a page hands its buttons: its whole-page images, one per state (a null or empty
// image leaves that picture empty), and how to cut them.
struct PageImages {
  std::array<const platform::Bitmap*, 4> pages{};  // normal, hover, pressed, disabled
  // The images are the button's own: its pictures start at (0, 0) of them.
  bool perButton = false;
  // Moves every button made from this record, on the page and in the images alike.
  platform::Point offset;
  // A layout document of the page's own (the keyboard picture), instead of the usual one.
  const xml::CXmlDoc* layoutDocument = nullptr;
};

// The button's four pictures, each the rectangle copied out of the corresponding page image
// (from (0, 0) for per-button images). The rectangle is the button's, already moved by the
// record's offset.
ButtonImageSet CutButtonImages(const PageImages& page, const platform::Rect& rect);

}  // namespace controls
