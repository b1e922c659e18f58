/*
 * Makes a unique folder with mkdtemp and deletes it, with its contents, when the object goes. Join
 * and Write build paths by plain concatenation onto that folder. ReadBytes and WriteBytes are
 * whole-file helpers that Write and tests share.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pv37-test-XXXXXX").string();
  // mkdtemp fills in the trailing XXXXXX in place, hence the mutable string. On failure m_path
  // stays empty, and the destructor then does nothing.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "no temporary folder: " << pattern;
    return;
  }
  m_path = pattern;
}

TempFolder::~TempFolder() {
  if (m_path.empty()) return;
  // A test may have taken permissions away to provoke a failure; give them back first.
  std::error_code ignored;
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
  // Directories need their owner bits back before remove_all can delete their entries. Symlinks
  // are skipped so permissions are only changed inside the folder. Every call takes `ignored`, so
  // nothing throws from the destructor.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Join(std::string_view relative) const {
  return m_path + "/" + std::string(relative);
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  // Join keeps `relative` as given, so "a/b.txt" creates folder "a" first.
  const std::filesystem::path path = Join(relative);
  std::filesystem::create_directories(path.parent_path());
  WriteBytes(path.string(), bytes);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
