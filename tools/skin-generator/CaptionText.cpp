/*
 * Builds the bold caption font from the strings file's values and measures caption text through a
 * scratch drawing context.
 */
#include "CaptionText.h"

#include "pages/GlobalValues.h"
#include "platform/Text.h"

namespace skins {

platform::Font CaptionFont(const xml::CXmlDoc& strings, int height) {
  const pages::ButtonFont font = pages::ButtonFontFromStrings(strings, {u"Arial", 16});
  return {font.face, height > 0 ? height : font.height, 700};
}

platform::Size MeasureCaption(const std::string& text, const platform::Font& font, int wrapWidth) {
  // Created on the first call and reused by every later one; it is only measured with, so one
  // pixel is enough.
  static platform::Bitmap scratch(1, 1);
  static platform::DeviceContext context(scratch);
  return context.MeasureText(platform::Utf8ToUtf16(text), font, wrapWidth);
}

}  // namespace skins
