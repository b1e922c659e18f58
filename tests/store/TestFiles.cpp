/*
 * Produces UTF-16LE file bytes, low byte first, and gives each DataFolderTest its "Profiles"
 * folder before the test body runs.
 */
#include "TestFiles.h"

#include <filesystem>

namespace store::testfiles {

std::string Utf16Le(std::u16string_view text, bool withBom) {
  std::string bytes = withBom ? std::string("\xFF\xFE") : std::string();
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

void DataFolderTest::SetUp() { std::filesystem::create_directory(Data() + "Profiles"); }

}  // namespace store::testfiles
