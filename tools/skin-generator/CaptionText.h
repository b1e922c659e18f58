#pragma once

#include <string>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Font.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace skins {

// The font a skinned button draws its caption in: its own "Arial" 16 bold, with the face
// and height the strings file's "GLOBAL" values give; `height` (when not 0) replaces it.
platform::Font CaptionFont(const xml::CXmlDoc& strings, int height = 0);

// Width and height in pixels of a caption on one line, or word-wrapped to `wrapWidth`.
platform::Size MeasureCaption(const std::string& text, const platform::Font& font,
                              int wrapWidth = -1);

}  // namespace skins
