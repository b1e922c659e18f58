#pragma once

#include <string>
#include <string_view>

namespace pages {

// Language codes as the configuration keeps them: 'e' (101) English to 'l' (108)
// British English.
constexpr int kLanguageEnglish = u'e';
constexpr int kLanguageJapanese = u'h';
constexpr int kLanguageBritish = u'l';

// The language folder under "Skins\Languages\" for a code, such as u"GE" for 'f';
// empty for English and for codes outside the table.
std::u16string_view LanguageFolder(int languageCode);

// Where the strings of a language lie: the default "Strings.xml" of the module folder
// for English and unknown codes, otherwise the language's own file.
std::u16string StringsFilePath(std::u16string_view moduleFolder, int languageCode);

// Replaces StringsDoc with the strings of the language. A missing language file
// leaves StringsDoc empty: the default file is deliberately not used in its place.
void ReloadStrings(int languageCode);

}  // namespace pages
