/*
 * Tests CProgressDlg, the loading window, built from a per-test program folder that may hold the
 * skins and Strings.xml. The fixture's helpers write plain one-colour skins so that expected
 * pixels are known. The tests check the caption read from the strings, the window shape cut by the
 * mask, placement in the screen centre, how much of the bar the progress fills, and that Escape
 * and Enter leave the window open. Screenshots are compared with ChannelDistance to allow for JPEG
 * rounding.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LoadingTestSupport.h"
#include "platform/InputFocus.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"
#include "protocol/WindowTitles.h"

namespace service {
namespace {

using platform::Rect;
using test::LoadingWindowTest;

// Largest difference between matching bytes of two packed 32-bit colours; 0xFF303840 against
// 0xFF303A43 differs by 0, 0, 2 and 3, giving 3.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

TEST_F(LoadingWindowTest, CreationLoadsSkinsTextAndShape) {
  WriteSkins();
  WriteStrings("Loading profile");
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  EXPECT_EQ(dialog.Title(), protocol::kProgressDialogTitle);
  EXPECT_EQ(dialog.Owner(), m_owner.Handle());
  EXPECT_FALSE(dialog.IsVisible());
  // The window keeps the size of its template, not of the background image.
  EXPECT_EQ(dialog.WindowRect().Width(), CProgressDlg::kTemplateSize.width);
  EXPECT_EQ(dialog.Text(), u"Loading profile");
  EXPECT_EQ(dialog.BackgroundSize(), (platform::Size{kBarWidth, kBarHeight}));
  EXPECT_EQ(dialog.Bar().WindowRect(), (Rect{0, 0, kBarWidth, kBarHeight}));
  EXPECT_EQ(dialog.Bar().Title(), u"");
  EXPECT_EQ(dialog.Children(), (std::vector<platform::WindowHandle>{dialog.Bar().Handle()}));

  // The full bar minus the two pixels that WriteSkins paints white in the mask, at the top-left
  // and bottom-left corners.
  platform::Region expected(Rect{0, 0, kBarWidth, kBarHeight});
  expected.Subtract(Rect{0, 0, 1, 1});
  expected.Subtract(Rect{0, kBarHeight - 1, 1, kBarHeight});
  ASSERT_NE(dialog.GetRegion(), nullptr);
  EXPECT_EQ(*dialog.GetRegion(), expected);
}

TEST_F(LoadingWindowTest, MissingFilesGiveARectangularWindowWithoutCaption) {
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  EXPECT_EQ(dialog.GetRegion(), nullptr);
  EXPECT_EQ(dialog.Text(), u"");
  EXPECT_EQ(dialog.BackgroundSize(), (platform::Size{0, 0}));
  dialog.SetProgress(50);
  const platform::Bitmap shot = test::Screenshot(dialog);
  EXPECT_EQ(shot.PixelAt(0, 0), 0u) << "nothing to draw";
}

TEST_F(LoadingWindowTest, MissingSectionOrKeyGivesNoCaption) {
  WriteSkins();
  // A strings file without the LOADING key under NOTCHLET gives an empty caption rather than
  // failing creation.
  std::ofstream(Folder() + "Strings.xml")
      << "<STRINGS><NOTCHLET><OTHER>x</OTHER></NOTCHLET></STRINGS>";
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  EXPECT_EQ(dialog.Text(), u"");
}

TEST_F(LoadingWindowTest, CentresItsBackgroundInTheTopMostBand) {
  WriteSkins();
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  dialog.MoveToTopCentre({1920, 1080});
  // Centring uses the background size: left = (1920 - 60) / 2 = 930, top = (1080 - 16) / 2 = 532,
  // while the rectangle keeps the template size.
  const int left = (1920 - kBarWidth) / 2, top = (1080 - kBarHeight) / 2;
  EXPECT_EQ(dialog.WindowRect(), (Rect{left, top, left + CProgressDlg::kTemplateSize.width,
                                       top + CProgressDlg::kTemplateSize.height}));
  EXPECT_TRUE(dialog.IsTopMost());
}

TEST_F(LoadingWindowTest, ProgressFillsThatShareOfTheBar) {
  WriteSkins();
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  dialog.SetProgress(30);
  const platform::Bitmap shot = test::Screenshot(dialog);
  // 30 percent of the 60-pixel bar is 18 filled columns, 0 to 17.
  const int fillWidth = kBarWidth * 30 / 100;
  for (int x = 0; x < kBarWidth; ++x) {
    const std::uint32_t expected = x < fillWidth ? kFill : kTrack;
    // A distance of up to 3 absorbs the JPEG rounding of the solid skin colours.
    EXPECT_LE(ChannelDistance(shot.PixelAt(x, kBarHeight / 2), expected), 3) << "column " << x;
  }
  // (0, 0) is the cut corner and x = kBarWidth lies past the bar, so neither is drawn.
  EXPECT_EQ(shot.PixelAt(0, 0), 0u) << "outside the shape";
  EXPECT_EQ(shot.PixelAt(kBarWidth, 0), 0u) << "outside the shape";
}

TEST_F(LoadingWindowTest, CaptionIsDrawnInsideTheBar) {
  WriteSkins();
  WriteStrings("Loading");
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  dialog.SetProgress(0);
  const platform::Bitmap shot = test::Screenshot(dialog);
  int caption = 0;
  for (int y = 0; y < kBarHeight; ++y)
    for (int x = 0; x < kBarWidth; ++x) caption += ChannelDistance(shot.PixelAt(x, y), kTrack) > 40;
  EXPECT_GT(caption, 10);
}

TEST_F(LoadingWindowTest, EscapeAndEnterDoNotCloseIt) {
  WriteSkins();
  CProgressDlg dialog;
  ASSERT_TRUE(dialog.Create(m_owner.Handle(), Folder()));
  dialog.SetVisible(true);
  for (const platform::WindowHandle focus : {dialog.Handle(), dialog.Bar().Handle()}) {
    platform::SetFocus(focus);
    // Escape (0x1B) and Enter (0x0D), each as key-down, character and key-up, posted and then
    // dispatched the way a message loop would.
    for (const std::uint32_t key : {0x1Bu, 0x0Du}) {
      platform::PostToWindow(focus, platform::WM_KEYDOWN, key, platform::PackKeyData(1));
      platform::PostToWindow(focus, platform::WM_CHAR, key, platform::PackKeyData(1));
      platform::PostToWindow(focus, platform::WM_KEYUP, key,
                             platform::PackKeyData(platform::KF_UP));
    }
    platform::Message message;
    while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
  }
  // The handle still resolving to the dialog shows the window was not destroyed.
  EXPECT_EQ(platform::WindowFromHandle(dialog.Handle()), &dialog);
  EXPECT_TRUE(dialog.IsVisible());
}

}  // namespace
}  // namespace service
