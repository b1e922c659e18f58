/*
 * Tests how the strings document is found and loaded. A language code picks a file path, and
 * ReloadStrings replaces StringsDoc with that file. EnsureStringsLoaded reads Strings.xml only
 * while the document is empty. The GLOBAL section can override the button font and name the
 * language.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModuleFolderFixture.h"
#include "pages/GlobalValues.h"
#include "pages/ModuleDocuments.h"
#include "pages/ReloadStrings.h"
#include "xml/XmlLookup.h"

namespace {

// Each file puts a different word under MAIN/SAVE, so a test can tell which file was read.
std::string StringsFile(std::string_view save, std::string_view globals = "") {
  return "<STRINGS><GLOBAL>" + std::string(globals) + "</GLOBAL><MAIN><SAVE>" + std::string(save) +
         "</SAVE></MAIN></STRINGS>";
}

struct PathCase {
  int code;
  const char16_t* path;
};

class StringsPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(StringsPathTest, LanguageCodeChoosesTheFile) {
  EXPECT_EQ(pages::StringsFilePath(u"/m/", GetParam().code), GetParam().path);
}

// Codes 'f' to 'l' map to GE, FR, JP, KR, CS, CT and UK, with 'f' giving GE and 'g' giving FR. Any
// other code, including 'e', 0 and uppercase 'F', gives Strings.xml. Language paths add a leading
// backslash to a folder that already ends in a separator.
INSTANTIATE_TEST_SUITE_P(Codes, StringsPathTest,
                         testing::Values(PathCase{'e', u"/m/Strings.xml"},
                                         PathCase{'f', u"/m/\\Skins\\Languages\\GE\\Strings.xml"},
                                         PathCase{'g', u"/m/\\Skins\\Languages\\FR\\Strings.xml"},
                                         PathCase{'h', u"/m/\\Skins\\Languages\\JP\\Strings.xml"},
                                         PathCase{'i', u"/m/\\Skins\\Languages\\KR\\Strings.xml"},
                                         PathCase{'j', u"/m/\\Skins\\Languages\\CS\\Strings.xml"},
                                         PathCase{'k', u"/m/\\Skins\\Languages\\CT\\Strings.xml"},
                                         PathCase{'l', u"/m/\\Skins\\Languages\\UK\\Strings.xml"},
                                         PathCase{0, u"/m/Strings.xml"},
                                         PathCase{'d', u"/m/Strings.xml"},
                                         PathCase{'m', u"/m/Strings.xml"},
                                         PathCase{'F', u"/m/Strings.xml"}));

class StringsFilesTest : public ModuleFolderFixture {
 protected:
  void SetUp() override {
    ModuleFolderFixture::SetUp();
    WriteFile("Strings.xml", StringsFile("Apply"));
    WriteFile("Skins/Languages/GE/Strings.xml", StringsFile("Übernehmen"));
    pages::LoadDescriptionDocuments(Folder());
  }

  static std::u16string Save() { return xml::GetXmlValue(pages::StringsDoc, u"MAIN", u"SAVE"); }
};

TEST_F(StringsFilesTest, ReloadReadsTheLanguageFileThroughTheDoubledSeparator) {
  EXPECT_EQ(Save(), u"Apply");
  pages::ReloadStrings('f');
  EXPECT_EQ(Save(), u"Übernehmen");
}

TEST_F(StringsFilesTest, UnknownCodeLoadsTheDefaultFile) {
  pages::ReloadStrings('f');
  pages::ReloadStrings(0);
  EXPECT_EQ(Save(), u"Apply");
}

TEST_F(StringsFilesTest, MissingLanguageFileLeavesTheStringsEmpty) {
  // A missing language file leaves StringsDoc empty rather than keeping the previous strings.
  pages::ReloadStrings('h');
  EXPECT_TRUE(pages::StringsDoc.GetDocText().empty());
  EXPECT_EQ(Save(), u"");
}

TEST_F(StringsFilesTest, ButtonBeforeAnyStringsLoadsStringsXmlWhateverItsCase) {
  // Clearing StringsDoc makes EnsureStringsLoaded read the file.
  pages::StringsDoc = xml::CXmlDoc();
  pages::EnsureStringsLoaded();
  EXPECT_EQ(Save(), u"Apply");

  WriteFile("Strings.xml", StringsFile("changed"));
  pages::EnsureStringsLoaded();
  EXPECT_EQ(Save(), u"Apply") << "strings already loaded are kept";
}

struct FontCase {
  const char* globals;
  const char16_t* face;
  int height;
};

class ButtonFontTest : public ModuleFolderFixture, public testing::WithParamInterface<FontCase> {};

TEST_P(ButtonFontTest, GlobalValuesReplaceOnlyWhenGiven) {
  WriteFile("Strings.xml", StringsFile("Apply", GetParam().globals));
  pages::LoadDescriptionDocuments(Folder());
  const pages::ButtonFont font = pages::ButtonFontFromStrings({u"Arial", 16});
  EXPECT_EQ(font.face, GetParam().face);
  EXPECT_EQ(font.height, GetParam().height);
}

// An empty or missing FONT keeps the given face. An empty, missing or non-numeric SIZE keeps 16,
// and an oversized SIZE is capped at 200.
INSTANTIATE_TEST_SUITE_P(
    Globals, ButtonFontTest,
    testing::Values(FontCase{"", u"Arial", 16}, FontCase{"<FONT/><SIZE/>", u"Arial", 16},
                    FontCase{"<FONT>Tahoma</FONT><SIZE>13</SIZE>", u"Tahoma", 13},
                    FontCase{"<FONT></FONT><SIZE>14</SIZE>", u"Arial", 14},
                    FontCase{"<FONT>Tahoma</FONT><SIZE>big</SIZE>", u"Tahoma", 16},
                    FontCase{"<SIZE>99999999999</SIZE>", u"Arial", 200}));

TEST_F(StringsFilesTest, LanguageComesFromGlobal) {
  // The default file's GLOBAL has no LANG, so the language is empty until the JP file is loaded.
  EXPECT_EQ(pages::StringsLanguage(), u"");
  WriteFile("Skins/Languages/JP/Strings.xml", StringsFile("適用", "<LANG>JP</LANG>"));
  pages::ReloadStrings('h');
  EXPECT_EQ(pages::StringsLanguage(), u"JP");
}

}  // namespace
