/*
 * Reads the global values of the loaded strings document (the caption font override and the
 * language code) and loads the module's strings file when no text is loaded yet.
 */
#include "pages/GlobalValues.h"

#include "pages/ModuleDocuments.h"
#include "xml/XmlLookup.h"

namespace pages {

namespace {

constexpr std::u16string_view kGlobal = u"GLOBAL";
// Caption fonts beyond this height cannot fit any control of the skins.
constexpr int kLargestFontHeight = 200;

// Leading decimal digits; 0 when there are none.
int LeadingNumber(std::u16string_view text) {
  // The cap also keeps long digit runs from overflowing: "12px" gives 12, "x12" gives 0, and "999"
  // stops at 200 as soon as 999 passes the cap.
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    if (value > kLargestFontHeight) return kLargestFontHeight;
  }
  return value;
}

}  // namespace

ButtonFont ButtonFontFromStrings(ButtonFont own) { return ButtonFontFromStrings(StringsDoc, own); }

ButtonFont ButtonFontFromStrings(const xml::CXmlDoc& strings, ButtonFont own) {
  const std::u16string face = xml::GetXmlValue(strings, kGlobal, u"FONT");
  if (!face.empty()) own.face = face;
  const int height = LeadingNumber(xml::GetXmlValue(strings, kGlobal, u"SIZE"));
  // A SIZE of 0, or one without a leading digit, keeps the button's own height.
  if (height > 0) own.height = height;
  return own;
}

std::u16string StringsLanguage() { return xml::GetXmlValue(StringsDoc, kGlobal, u"LANG"); }

void EnsureStringsLoaded() {
  // Loads only when no text is present, so strings that are already loaded are never replaced.
  if (StringsDoc.GetDocText().empty()) StringsDoc.Load(ModuleFolder() + u"strings.xml");
}

}  // namespace pages
