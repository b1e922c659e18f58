/*
 * Fixture code for the loading-window tests. The headless display is opened before the owner
 * window is created and closed after the window is destroyed. WriteSkins writes a mask together
 * with solid track and fill images whose colours tests can check. WriteStrings writes the caption
 * document. Screenshot shows a dialog and copies its framebuffer.
 */
#include "LoadingTestSupport.h"

#include <filesystem>

#include "platform/display/Display.h"
#include "platform/graphics/ImageFile.h"

namespace service::test {

void LoadingWindowTest::SetUp() {
  // The display comes first because the owner window is created on it.
  platform::Display::Open(platform::DisplayKind::kHeadless);
  ASSERT_TRUE(m_owner.Create(u"", {0, 0, 10, 10}));
}

void LoadingWindowTest::TearDown() {
  m_owner.Destroy();
  platform::Display::Close();
}

void LoadingWindowTest::WriteSkins() {
  platform::Bitmap mask(kBarWidth, kBarHeight), track(kBarWidth, kBarHeight),
      fill(kBarWidth, kBarHeight);
  mask.Fill(0xFF000000);
  // White marks the pixels the mask cuts from the shape, here the two left corners; the rest stays
  // opaque black.
  mask.Row(0)[0] = mask.Row(kBarHeight - 1)[0] = 0xFFFFFFFF;
  mask.MarkDirty();
  track.Fill(kTrack);
  fill.Fill(kFill);
  std::filesystem::create_directories(Folder() + "skins");
  ASSERT_TRUE(platform::SaveBmpFile(mask, Folder() + "skins/updatebar_Mask.BMP"));
  // Quality 100 keeps the decoded solid colours within a few levels, which the tests' small
  // tolerance allows for.
  ASSERT_TRUE(platform::SaveJpegFile(track, Folder() + "skins/updatebar_n.jpg", 100));
  ASSERT_TRUE(platform::SaveJpegFile(fill, Folder() + "skins/updatebar_o.jpg", 100));
}

void LoadingWindowTest::WriteStrings(const std::string& text) {
  m_folder.Write("Strings.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<STRINGS>\n  <NOTCHLET>\n    "
                 "<LOADING>" +
                     text + "</LOADING>\n  </NOTCHLET>\n</STRINGS>\n");
}

platform::Bitmap Screenshot(CProgressDlg& dialog) {
  // ShowNow makes the dialog draw before its framebuffer is read; without a framebuffer an empty
  // bitmap comes back.
  dialog.ShowNow();
  const platform::Bitmap* frame = platform::Display::Current()->Framebuffer(dialog.Handle());
  return frame != nullptr ? frame->Clone() : platform::Bitmap();
}

}  // namespace service::test
