/*
 * Tests the page skin lookups: skin values by section name, key button layouts by keyboard
 * language, and the section and entry names for the keyboard picture. Also tests BuildPageSkin,
 * which drives a PageSkinTarget through outline, sizing, state images and controls in that order.
 * RecordingTarget logs each call as text, so the order and arguments can be compared against an
 * expected list. The page tests write Skins.xml, Buttons.xml and Strings.xml and load them before
 * each build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleFolderFixture.h"
#include "pages/KeyboardPicture.h"
#include "pages/ModuleDocuments.h"
#include "pages/PageSkin.h"
#include "pages/SkinSection.h"
#include "xml/CXmlDoc.h"

namespace {

// Element names use underscores where panel names have blanks. SETTING has mask, normal and over
// images but no down image.
constexpr const char* kSkins =
    "<SKINS>"
    "<FUNC_Mouse_function><MAIN_NORMAL>mouse_n.bmp</MAIN_NORMAL></FUNC_Mouse_function>"
    "<FUNC_Profile_switch><MAIN_NORMAL>switch_n.bmp</MAIN_NORMAL></FUNC_Profile_switch>"
    "<SETTING><MAIN_MASK>setting_mask.bmp</MAIN_MASK><MAIN_NORMAL>setting_n.bmp</MAIN_NORMAL>"
    "<MAIN_OVER>setting_o.bmp</MAIN_OVER></SETTING>"
    "</SKINS>";

struct SectionCase {
  const char16_t* section;
  const char16_t* value;
};

class SkinSectionTest : public testing::TestWithParam<SectionCase> {};

// Written with its blank, a panel name could never match an element: the tag name ends
// at the blank.
TEST_P(SkinSectionTest, BlankInASectionNameFindsTheUnderscoredElement) {
  xml::CXmlDoc skins;
  skins.LoadFromMemory(kSkins);
  EXPECT_EQ(pages::GetSkinValue(skins, GetParam().section, u"MAIN_NORMAL"), GetParam().value);
}

// Both the blank and the underscored spelling find the element. A mere prefix or a different case
// gives an empty value.
INSTANTIATE_TEST_SUITE_P(Sections, SkinSectionTest,
                         testing::Values(SectionCase{u"FUNC_Mouse function", u"mouse_n.bmp"},
                                         SectionCase{u"FUNC_Mouse_function", u"mouse_n.bmp"},
                                         SectionCase{u"FUNC_Profile switch", u"switch_n.bmp"},
                                         SectionCase{u"FUNC_Mouse", u""},
                                         SectionCase{u"FUNC_mouse function", u""},
                                         SectionCase{u"SETTING", u"setting_n.bmp"}));

// Entries give left, top, width and height after the name, so ESC at 10,20 with 44 by 44 spans to
// 54,64. KEYBOARD_GE holds only Enter.
constexpr const char* kKeyboard =
    "<KEYS>"
    "<KEYBOARD><BUTTON_1>ESC,10,20,44,44,,FALSE</BUTTON_1>"
    "<BUTTON_42>ENTER,600,68,80,44,,FALSE</BUTTON_42></KEYBOARD>"
    "<KEYBOARD_GE><BUTTON_42>ENTER,620,20,60,92,,FALSE</BUTTON_42></KEYBOARD_GE>"
    "</KEYS>";

struct KeyCase {
  const char16_t* language;
  int keyIndex;
  int left, top, right, bottom;
};

class KeyLayoutTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyLayoutTest, LanguageChoosesTheVariantAndMissingVariantsFallBack) {
  xml::CXmlDoc keyboard;
  keyboard.LoadFromMemory(kKeyboard);
  const xml::ControlLayout layout =
      pages::KeyButtonLayout(keyboard, GetParam().language, GetParam().keyIndex);
  EXPECT_EQ(layout.left, GetParam().left);
  EXPECT_EQ(layout.top, GetParam().top);
  EXPECT_EQ(layout.right, GetParam().right);
  EXPECT_EQ(layout.bottom, GetParam().bottom);
}

// GE takes its own Enter, but for Esc, which its section lacks, it gets an all-zero layout rather
// than the default section's. FR and lowercase ge have no section and use KEYBOARD. Index 40 has
// no entry at all.
INSTANTIATE_TEST_SUITE_P(Keys, KeyLayoutTest,
                         testing::Values(KeyCase{u"", 0, 10, 20, 54, 64},
                                         KeyCase{u"", pages::kEnterKeyIndex, 600, 68, 680, 112},
                                         KeyCase{u"GE", pages::kEnterKeyIndex, 620, 20, 680, 112},
                                         KeyCase{u"GE", 0, 0, 0, 0, 0},
                                         KeyCase{u"FR", pages::kEnterKeyIndex, 600, 68, 680, 112},
                                         KeyCase{u"ge", pages::kEnterKeyIndex, 600, 68, 680, 112},
                                         KeyCase{u"", 40, 0, 0, 0, 0}));

TEST(KeyboardPictureTest, SectionsAndEntries) {
  // KR uses the plain KEYBOARD section while JP has its own. EN adds no suffix to other sections,
  // and only UK among these has the tall Enter.
  EXPECT_EQ(pages::KeyboardSectionFor(u"JP"), u"KEYBOARD_JP");
  EXPECT_EQ(pages::KeyboardSectionFor(u"KR"), u"KEYBOARD");
  EXPECT_EQ(pages::VariantSection(u"KEY_ASSIGNMENT", u"FR"), u"KEY_ASSIGNMENT_FR");
  EXPECT_EQ(pages::VariantSection(u"SPECTRUM", u"EN"), u"SPECTRUM");
  EXPECT_TRUE(pages::HasTallEnter(u"UK"));
  EXPECT_FALSE(pages::HasTallEnter(u""));
  // Entry numbers are one more than the key index.
  EXPECT_EQ(pages::KeyButtonEntry(0), u"BUTTON_1");
  EXPECT_EQ(pages::KeyButtonEntry(69), u"BUTTON_70");
}

// Records what the skin steps ask of the page window, in order.
class RecordingTarget : public pages::PageSkinTarget {
 public:
  // Returns outlineWorks, so a test can make the outline step fail.
  bool TakeOutline(const std::u16string& maskPath) override {
    calls.push_back(u"outline " + maskPath);
    return outlineWorks;
  }
  void ShowErrorBox(std::u16string_view text) override {
    calls.push_back(u"box " + std::u16string(text));
  }
  void SizeToImage(const std::u16string& imagePath) override {
    calls.push_back(u"size " + imagePath);
  }
  // An image missing from the skin still arrives, with an empty path.
  void TakeStateImages(std::span<const pages::PageStateImage> images) override {
    for (const pages::PageStateImage& image : images)
      calls.push_back(u"image " + image.entry + u" " + image.path);
  }
  void CreateControl(const pages::PageControl& control) override {
    calls.push_back(u"control " + control.entry + u" " + control.caption + u" " +
                    control.layout.tooltip);
  }

  bool outlineWorks = true;
  std::vector<std::u16string> calls;
};

class PageSkinTest : public ModuleFolderFixture {
 protected:
  void SetUp() override {
    ModuleFolderFixture::SetUp();
    WriteFile("Skins.xml", kSkins);
    WriteFile("Buttons.xml",
              "<B><SETTING><BUTTON_OK>BUTTON_OK,10,20,30,40,Save the settings,FALSE</BUTTON_OK>"
              "</SETTING></B>");
    WriteFile("Strings.xml", "<S><SETTING><SAVE>Save</SAVE></SETTING></S>");
    pages::LoadDescriptionDocuments(Folder());
  }

  // BUTTON_OK takes its caption from SETTING/SAVE in Strings.xml. BUTTON_EXIT has no string
  // section or key, nor any Buttons.xml entry.
  void Build(RecordingTarget& target, std::u16string_view maskEntry) const {
    static constexpr std::u16string_view kImages[] = {u"MAIN_NORMAL", u"MAIN_OVER", u"MAIN_DOWN"};
    static constexpr pages::PageControlRequest kControls[] = {{u"BUTTON_OK", u"SETTING", u"SAVE"},
                                                              {u"BUTTON_EXIT", u"", u""}};
    pages::BuildPageSkin({u"SETTING", u"SETTING", maskEntry, kImages, kControls}, target);
  }
};

TEST_F(PageSkinTest, StepsRunInOrderWithPathsLayoutsAndCaptions) {
  RecordingTarget target;
  Build(target, u"MAIN_MASK");
  // Image paths are the folder plus Skins and a backslash, whatever separator the folder ends in.
  const std::u16string skins = Folder() + u"Skins\\";
  // The mask image serves both for the outline and for the size. A control line joins the entry,
  // the caption from Strings.xml and the tooltip from Buttons.xml.
  const std::vector<std::u16string> expected = {
      u"outline " + skins + u"setting_mask.bmp",
      u"size " + skins + u"setting_mask.bmp",
      u"image MAIN_NORMAL " + skins + u"setting_n.bmp",
      u"image MAIN_OVER " + skins + u"setting_o.bmp",
      u"image MAIN_DOWN ",
      u"control BUTTON_OK Save Save the settings",
      u"control BUTTON_EXIT  ",
  };
  EXPECT_EQ(target.calls, expected);
}

TEST_F(PageSkinTest, FailedOutlineShowsErrorOnceAndGoesOn) {
  RecordingTarget target;
  target.outlineWorks = false;
  Build(target, u"MAIN_MASK");
  ASSERT_GE(target.calls.size(), 3u);
  // The error box comes right after the failed outline and only once, and the build still reaches
  // the last control.
  EXPECT_EQ(target.calls[1], u"box error");
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), u"box error"), 1);
  EXPECT_EQ(target.calls.back(), u"control BUTTON_EXIT  ");
}

TEST_F(PageSkinTest, PageWithoutMaskKeepsItsRectangle) {
  RecordingTarget target;
  Build(target, u"");
  // With no mask entry, neither the outline nor the size is asked for, so the first call is an
  // image.
  EXPECT_EQ(target.calls.front().substr(0, 6), u"image ");
}

}  // namespace
