/*
 * Maps a configured language code to its strings file and reloads StringsDoc from it; a fixed
 * table of seven codes, searched in order, gives each code's language folder.
 */
#include "pages/ReloadStrings.h"

#include <array>

#include "pages/ModuleDocuments.h"

namespace pages {

namespace {

struct LanguageEntry {
  char16_t code;
  std::u16string_view folder;
};

constexpr std::array<LanguageEntry, 7> kLanguages = {{
    {u'f', u"GE"},
    {u'g', u"FR"},
    {u'h', u"JP"},
    {u'i', u"KR"},
    {u'j', u"CS"},
    {u'k', u"CT"},
    {u'l', u"UK"},
}};

}  // namespace

std::u16string_view LanguageFolder(int languageCode) {
  for (const LanguageEntry& entry : kLanguages) {
    if (entry.code == languageCode) return entry.folder;
  }
  // Codes missing from the table, 'e' among them, give an empty folder, which StringsFilePath
  // reads as the default file.
  return {};
}

std::u16string StringsFilePath(std::u16string_view moduleFolder, int languageCode) {
  const std::u16string_view folder = LanguageFolder(languageCode);
  std::u16string path(moduleFolder);
  if (folder.empty()) return path + u"Strings.xml";
  // The module folder already ends in a separator, so this doubles it; paths accept that.
  path += u"\\Skins\\Languages\\";
  path += folder;
  return path + u"\\Strings.xml";
}

void ReloadStrings(int languageCode) {
  StringsDoc.Load(StringsFilePath(ModuleFolder(), languageCode));
}

}  // namespace pages
