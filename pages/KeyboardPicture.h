#pragma once

#include <string>
#include <string_view>

#include "xml/ControlLayout.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace pages {

// The keyboard picture of the key-assignment and spectrum pages, read from
// "KeyboardButtons.xml" beside the library.
constexpr std::u16string_view kKeyboardLayoutFile = u"KeyboardButtons.xml";
constexpr std::u16string_view kKeyboardSection = u"KEYBOARD";

// The picture's key rectangles are given in the key-assignment page's coordinates. The
// spectrum page sits this far left of it on the main page and shows the keyboard at
// the same place on screen, so it moves every key rectangle right by this much.
constexpr int kSpectrumKeyboardShiftX = 288;

// Key index of Enter. The ISO and JIS variants draw it tall over two rows, and its
// button takes its outline from this mask in the "Skins" folder.
constexpr int kEnterKeyIndex = 41;
constexpr std::u16string_view kEnterMaskFile = u"EnterMask.bmp";

// The section of a page that shows the keyboard, for a "GLOBAL"/"LANG" value: the
// languages whose keyboard has the tall Enter have sections of their own ("KEYBOARD_JP",
// "KEY_ASSIGNMENT_GE", "SPECTRUM_UK", ...), in the layout file and in the skin file alike;
// every other language uses the plain section.
std::u16string VariantSection(std::u16string_view section, std::u16string_view language);
std::u16string KeyboardSectionFor(std::u16string_view language);

// Whether the language's keyboard has the tall Enter key (and so its mask).
bool HasTallEnter(std::u16string_view language);

// The entry of a key index: "BUTTON_%d" with the index plus one, so key 0 (Esc) is
// "BUTTON_1".
std::u16string KeyButtonEntry(int keyIndex);

// Where a key sits in the language's variant. A document without that variant's
// section falls back to the plain "KEYBOARD" section; a key without an entry gets an
// empty rectangle and is not shown.
xml::ControlLayout KeyButtonLayout(const xml::CXmlDoc& keyboard, std::u16string_view language,
                                   int keyIndex);

}  // namespace pages
