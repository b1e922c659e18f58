#include "ModuleFolderFixture.h"

#include <stdlib.h>

#include <fstream>

#include "pages/ModuleDocuments.h"
#include "platform/Text.h"

void ModuleFolderFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pv37-pages-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_folder = pattern;
}

void ModuleFolderFixture::TearDown() {
  std::filesystem::remove_all(m_folder);
  pages::LoadDescriptionDocuments(u"/nonexistent/");
}

void ModuleFolderFixture::WriteFile(std::string_view relativePath, std::string_view text) const {
  const std::filesystem::path path = m_folder / relativePath;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::u16string ModuleFolderFixture::Folder() const {
  return platform::Utf8ToUtf16(m_folder.string() + "/");
}
