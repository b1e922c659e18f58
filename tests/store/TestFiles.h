#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace store {

// Helpers shared by the store tests: file bytes and a scratch folder per test.
namespace testfiles {

// UTF-16LE bytes of `text`, with the byte-order mark when `withBom`.
std::string Utf16Le(std::u16string_view text, bool withBom = true);

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A temporary folder whose path ends with '/', as the store's folder arguments do.
class ScratchFolder {
 public:
  const std::string& Path() const { return m_path; }

 private:
  testsupport::TempFolder m_folder;
  std::string m_path = m_folder.Path() + "/";
};

// A fixture with a data folder of the test's own, holding the empty "Profiles" folder that the
// service keeps there.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  const std::string& Data() const { return m_data.Path(); }

 private:
  ScratchFolder m_data;
};

}  // namespace testfiles

}  // namespace store
