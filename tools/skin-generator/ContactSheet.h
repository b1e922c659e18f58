#pragma once

#include <string>
#include <vector>

#include "SkinDescription.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace skins {

// Renders the staged skin for review: every page with its captions in English, German
// and Japanese (sub-pages placed on the main page as they appear), and every page image
// of every state. Writes "contact-sheet.png" and one full-size picture per page and
// language into the review folder; returns what could not be done.
std::vector<std::string> WriteContactSheet(const std::string& stageFolder,
                                           const SkinDescription& description,
                                           const xml::CXmlDoc& buttons,
                                           const std::string& reviewFolder);

}  // namespace skins
