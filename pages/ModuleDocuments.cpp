/*
 * Keeps the module's description documents and its folder; LoadDescriptionDocuments records the
 * folder first, then loads three documents from it.
 */
#include "pages/ModuleDocuments.h"

namespace pages {

xml::CXmlDoc SkinsDoc;
xml::CXmlDoc StringsDoc;
xml::CXmlDoc ButtonsDoc;
xml::CXmlDoc KeyTableDoc;

namespace {

std::u16string& ModuleFolderStorage() {
  static std::u16string folder;
  return folder;
}

}  // namespace

const std::u16string& ModuleFolder() { return ModuleFolderStorage(); }

void LoadDescriptionDocuments(std::u16string_view moduleFolder) {
  // The folder is set before the loads because each path below is read back through
  // ModuleFolder().
  ModuleFolderStorage() = moduleFolder;
  SkinsDoc.Load(ModuleFolder() + u"Skins.xml");
  StringsDoc.Load(ModuleFolder() + u"Strings.xml");
  ButtonsDoc.Load(ModuleFolder() + u"Buttons.xml");
}

}  // namespace pages
