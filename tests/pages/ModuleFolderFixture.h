#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

// A module folder of its own for each test, with description files written into it.
class ModuleFolderFixture : public testing::Test {
 protected:
  void TearDown() override;

  // Writes `text` to the relative path (folders created), as a shipped file would lie.
  void WriteFile(std::string_view relativePath, std::string_view text) const;
  // The folder as the module start-up gives it: UTF-16, ending in a separator.
  std::u16string Folder() const;

 private:
  testsupport::TempFolder m_folder;
};
