#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Bitmap.h"
#include "service/loading/CProgressDlg.h"
#include "tests/support/TempFolder.h"

namespace service::test {

// A program folder of its own for each test, with the skins and the string document the
// loading window reads, the window owner it hangs under, and a headless screen.
class LoadingWindowTest : public ::testing::Test {
 protected:
  static constexpr int kBarWidth = 60, kBarHeight = 16;
  static constexpr std::uint32_t kTrack = 0xFF303840, kFill = 0xFF2060E0;

  void SetUp() override;
  void TearDown() override;

  void WriteSkins();  // a bar with its two corners at the left cut off by the mask
  void WriteStrings(const std::string& text);
  std::string Folder() const { return m_folder.Path() + "/"; }

  platform::Window m_owner;

 private:
  testsupport::TempFolder m_folder;
};

// The window as the headless screen shows it, once shown.
platform::Bitmap Screenshot(CProgressDlg& dialog);

}  // namespace service::test
