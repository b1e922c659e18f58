/*
 * Gives each test its own module folder. After each test, it loads the description documents from
 * a path that does not exist, so later tests start without them.
 */
#include "ModuleFolderFixture.h"

#include "pages/ModuleDocuments.h"
#include "platform/Text.h"

void ModuleFolderFixture::TearDown() { pages::LoadDescriptionDocuments(u"/nonexistent/"); }

void ModuleFolderFixture::WriteFile(std::string_view relativePath, std::string_view text) const {
  m_folder.Write(relativePath, text);
}

std::u16string ModuleFolderFixture::Folder() const {
  return platform::Utf8ToUtf16(m_folder.Path() + "/");
}
