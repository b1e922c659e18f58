/*
 * Finds the layout of each key button in the keyboard picture document. The languages JP, GE, FR
 * and UK each use a section of their own, named after the base section with "_" and the code
 * appended. KeyButtonLayout falls back to the base section when the document lacks that variant.
 * Buttons are numbered from 1, so key index 0 is entry "BUTTON_1".
 */
#include "pages/KeyboardPicture.h"

#include <array>
#include <string>

#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace pages {

namespace {

constexpr std::array<std::u16string_view, 4> kVariantLanguages = {u"JP", u"GE", u"FR", u"UK"};

bool IsVariantLanguage(std::u16string_view language) {
  for (std::u16string_view variant : kVariantLanguages) {
    if (variant == language) return true;
  }
  return false;
}

bool HasSection(const xml::CXmlDoc& document, std::u16string_view section) {
  const int root = document.RootElement();
  // A root of 0 means no document is loaded, which counts as having no section.
  return root != 0 && document.FindChildOf(root, section) != 0;
}

}  // namespace

std::u16string VariantSection(std::u16string_view section, std::u16string_view language) {
  std::u16string variant(section);
  if (IsVariantLanguage(language)) {
    variant += u'_';
    variant += language;
  }
  return variant;
}

std::u16string KeyboardSectionFor(std::u16string_view language) {
  return VariantSection(kKeyboardSection, language);
}

bool HasTallEnter(std::u16string_view language) { return IsVariantLanguage(language); }

std::u16string KeyButtonEntry(int keyIndex) {
  std::u16string entry = u"BUTTON_";
  // std::to_string gives only ASCII digits, so each char widens unchanged to one UTF-16 unit: key
  // index 69 gives "BUTTON_70".
  for (char c : std::to_string(keyIndex + 1)) entry += static_cast<char16_t>(c);
  return entry;
}

xml::ControlLayout KeyButtonLayout(const xml::CXmlDoc& keyboard, std::u16string_view language,
                                   int keyIndex) {
  std::u16string section = KeyboardSectionFor(language);
  // Only the section is checked, not the entry, so a variant section that lacks one button does
  // not fall back to the base section for that button.
  if (!HasSection(keyboard, section)) section = kKeyboardSection;
  return xml::ParseControlLayout(xml::GetXmlValue(keyboard, section, KeyButtonEntry(keyIndex)));
}

}  // namespace pages
