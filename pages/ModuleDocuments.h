#pragma once

#include <string>
#include <string_view>

#include "xml/CXmlDoc.h"

namespace pages {

// The settings library's description documents, one instance each for the whole
// module. They exist (empty) from load on; LoadDescriptionDocuments fills the first
// three, the key-name lookup fills KeyTableDoc on its first use.
extern xml::CXmlDoc SkinsDoc;
extern xml::CXmlDoc StringsDoc;
extern xml::CXmlDoc ButtonsDoc;
extern xml::CXmlDoc KeyTableDoc;

// The folder of the settings library, ending in a separator; empty before start-up.
const std::u16string& ModuleFolder();

// Module start-up's document step: remembers the module folder, then loads
// "Skins.xml", "Strings.xml" and "Buttons.xml" from it. A missing or unreadable file
// leaves its document empty.
void LoadDescriptionDocuments(std::u16string_view moduleFolder);

}  // namespace pages
