#pragma once

#include <string>

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace pages {

// A skinned button's caption font.
struct ButtonFont {
  std::u16string face;
  int height = 0;
};

// The button's own font with the strings file's "GLOBAL" FONT and SIZE put over it;
// an empty value (or a SIZE without a number) keeps the button's own. The first form reads
// StringsDoc.
ButtonFont ButtonFontFromStrings(ButtonFont own);
ButtonFont ButtonFontFromStrings(const xml::CXmlDoc& strings, ButtonFont own);

// "GLOBAL"/"LANG": the language of the loaded strings ("JP", "GE", "FR", "UK", ...),
// which chooses the keyboard picture's layout variant.
std::u16string StringsLanguage();

// A skinned button made before any strings were loaded reads the module folder's
// "strings.xml" (whatever the case of the file's name) first.
void EnsureStringsLoaded();

}  // namespace pages
