#include "LoadingTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/graphics/ImageFile.h"

namespace service::test {
namespace {

// Every test program publishes its windows in a runtime folder of its own.
class PrivateRuntimeFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/pv37-loading-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", m_root.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }

 private:
  std::string m_root;
};

[[maybe_unused]] const auto* const kRuntimeFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateRuntimeFolder);

}  // namespace

void LoadingWindowTest::SetUp() {
  char pattern[] = "/tmp/pv37-loading-program-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_folder = std::string(pattern) + "/";
  std::filesystem::create_directories(m_folder + "skins");
  ASSERT_TRUE(m_owner.Create(u"", {0, 0, 10, 10}));
}

void LoadingWindowTest::TearDown() {
  m_owner.Destroy();
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

void LoadingWindowTest::WriteSkins() {
  platform::Bitmap mask(kBarWidth, kBarHeight), track(kBarWidth, kBarHeight),
      fill(kBarWidth, kBarHeight);
  mask.Fill(0xFF000000);
  mask.Row(0)[0] = mask.Row(kBarHeight - 1)[0] = 0xFFFFFFFF;
  mask.MarkDirty();
  track.Fill(kTrack);
  fill.Fill(kFill);
  ASSERT_TRUE(platform::SaveBmpFile(mask, m_folder + "skins/updatebar_Mask.BMP"));
  ASSERT_TRUE(platform::SaveJpegFile(track, m_folder + "skins/updatebar_n.jpg", 100));
  ASSERT_TRUE(platform::SaveJpegFile(fill, m_folder + "skins/updatebar_o.jpg", 100));
}

void LoadingWindowTest::WriteStrings(const std::string& text) {
  std::ofstream(m_folder + "Strings.xml")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<STRINGS>\n  <NOTCHLET>\n    <LOADING>"
      << text << "</LOADING>\n  </NOTCHLET>\n</STRINGS>\n";
}

}  // namespace service::test
