#pragma once

#include <string>

#include "SkinDescription.h"

namespace skins {

// The text of Skins.xml: for every page image of the description its section and entry
// with the file name, relative to the folder the page loads it from.
std::string SkinsXmlText(const SkinDescription& description);

}  // namespace skins
