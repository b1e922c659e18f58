#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/ButtonImages.h"
#include "controls/CBitmapBtn.h"
#include "platform/graphics/Font.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace controls {

// The description documents a page builds its buttons from, and the caption font its
// strings file asks for (the pages resolve "GLOBAL" FONT and SIZE; an empty face or a height
// of 0 keeps the button's own).
struct ButtonDocuments {
  const xml::CXmlDoc* layout = nullptr;   // the usual layout document (Buttons.xml)
  const xml::CXmlDoc* strings = nullptr;  // captions (Strings.xml)
  std::u16string fontFace;
  int fontHeight = 0;
};

// How one button is made from its layout entry.
struct ButtonRequest {
  std::u16string_view section;
  std::u16string_view entry;
  std::uint32_t id = 0;
  bool withCaption = false;  // the caption is the strings file's value of the same names
  int alignment = CBitmapBtn::kAlignCentre;
  int textOffset = 0;   // from the left edge
  int fontHeight = -1;  // -1 keeps the button's height
};

// Creates `button` as a visible child of `parent` where its layout entry places it (moved
// by the record's offset), with both picture sets cut from the page's images, the layout's
// toggle flag and tooltip, and the caption when asked for. An absent entry gives a button
// of no size at (0, 0) of the page. False when the window could not be created.
bool CreateButtonFromLayout(CBitmapBtn& button, const PageImages& page,
                            const ButtonDocuments& documents, const ButtonRequest& request,
                            platform::WindowHandle parent);

}  // namespace controls
