/*
 * Drives a real SDL display on a private X server. xdotool moves the pointer, clicks and types,
 * and the test pumps messages until the recording page has seen the button's click command and one
 * edit-change command per typed character.
 */
#include <gtest/gtest.h>

#include "ButtonScene.h"
#include "controls/CBitmapBtn.h"
#include "platform/MessageParams.h"
#include "platform/controls/Edit.h"
#include "platform/display/Display.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedEnvironment.h"

namespace controls {
namespace {

using testsupport::Delivery;
using testsupport::RunProgram;

constexpr std::uint32_t kButtonId = 11, kEditId = 12;

// Through a real X server and SDL2: xdotool clicks the skinned button and types into the
// edit, and the page hears both as the pages would.
TEST(RealDisplayTest, ClickOnASkinnedButtonAndTypedTextReachThePage) {
  testsupport::PrivateXServer server;
  // An empty display name means the private server never came up, so nothing below could run.
  ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
  testsupport::ScopedEnvironment environment;
  // DISPLAY is pointed at the private server before Open, so the display is opened on it.
  environment.Set("DISPLAY", server.Name());
  platform::Display& display = platform::Display::Open();
  ASSERT_EQ(display.Kind(), platform::DisplayKind::kSdl);

  testsupport::RecordingWindow page;
  CBitmapBtn button;
  platform::Edit edit;
  ASSERT_TRUE(page.Create(u"Page", {100, 100, 420, 260}));
  ASSERT_TRUE(button.CreateButton({20, 20, 140, 60}, page.Handle(), kButtonId));
  button.SetImages(test::SolidImages(120, 40));
  button.SetCaption(u"Apply");
  ASSERT_TRUE(edit.Create(page.Handle(), kEditId, {20, 80, 300, 110}, platform::WS_VISIBLE));
  page.Show(platform::SW_SHOW);
  // Waiting for a first present keeps xdotool from clicking before the windows are on screen.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return display.PresentCount() > 0; }));

  const auto commands = [&] { return page.DeliveriesFrom(platform::WM_COMMAND); };
  const Delivery clicked{platform::WM_COMMAND, platform::PackWords(kButtonId, platform::BN_CLICKED),
                         static_cast<platform::LParam>(button.Handle())};
  // Screen point (180, 140) is (80, 40) inside the page placed at (100, 100), which falls within
  // the button's 20..140 by 20..60.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "180", "140", "click", "1"}), 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    const std::vector<Delivery> seen = commands();
    return std::find(seen.begin(), seen.end(), clicked) != seen.end();
  }));

  // (200, 195) is page point (100, 95), inside the edit's 20..300 by 80..110, and the click
  // focuses it.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "200", "195", "click", "1"}), 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return edit.HasFocus(); }));
  ASSERT_EQ(RunProgram({"xdotool", "type", "--delay", "20", "pv37"}), 0);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return edit.Text() == u"pv37"; }));
  const Delivery changed{platform::WM_COMMAND, platform::PackWords(kEditId, platform::EN_CHANGE),
                         static_cast<platform::LParam>(edit.Handle())};
  const std::vector<Delivery> seen = commands();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), changed), 4) << "one change per character";

  page.Destroy();
  platform::Display::Close();
}

}  // namespace
}  // namespace controls
