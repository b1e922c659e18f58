/*
 * Maps skin section names to element names by turning each blank into an underscore, and reads
 * skin values under the mapped name.
 */
#include "pages/SkinSection.h"

#include <algorithm>

#include "xml/XmlLookup.h"

namespace pages {

std::u16string SkinSectionElementName(std::u16string_view section) {
  std::u16string name(section);
  std::replace(name.begin(), name.end(), u' ', u'_');
  return name;
}

std::u16string GetSkinValue(const xml::CXmlDoc& skins, std::u16string_view section,
                            std::u16string_view entry) {
  return xml::GetXmlValue(skins, SkinSectionElementName(section), entry);
}

}  // namespace pages
