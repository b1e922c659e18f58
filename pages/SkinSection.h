#pragma once

#include <string>
#include <string_view>

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace pages {

// Four panels of the function chooser are named with a blank ("FUNC_Mouse function").
// No element name can hold a blank, so the skin file spells them with an underscore
// and every skin lookup maps a blank of the section name to it.
std::u16string SkinSectionElementName(std::u16string_view section);

// An image name from the skin document: xml::GetXmlValue with the section name mended.
std::u16string GetSkinValue(const xml::CXmlDoc& skins, std::u16string_view section,
                            std::u16string_view entry);

}  // namespace pages
