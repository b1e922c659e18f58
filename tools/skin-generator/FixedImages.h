#pragma once

#include <string>
#include <vector>

#include "SkinDescription.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace skins {

// The images the pages load by fixed names (menus, slider thumb, list arrows, the tall
// Enter's mask, the scroll bar grid, the profile list rows, sample profile pictures),
// sized from the controls that show them. Returns the files written, relative to the
// "Skins" folder; what failed goes to `problems`.
std::vector<std::string> WriteFixedImages(const std::string& skinsFolder, const SkinTheme& theme,
                                          const xml::CXmlDoc& buttons, const xml::CXmlDoc& keyboard,
                                          std::vector<std::string>& problems);

}  // namespace skins
