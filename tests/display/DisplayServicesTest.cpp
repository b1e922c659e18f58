/*
 * Checks how Display::Open picks a backend from environment variables or a requested kind, falling
 * back to headless. Also checks that clipboard text and the shown cursor pass through the open
 * backend. TearDown closes the display so every test opens its own.
 */
#include <gtest/gtest.h>

#include "DisplayTestWindows.h"
#include "platform/display/HeadlessBackend.h"
#include "tests/support/ScopedEnvironment.h"

namespace platform::test {
namespace {

class DisplayServicesTest : public RuntimeFolderTest {
 protected:
  void TearDown() override {
    Display::Close();
    RuntimeFolderTest::TearDown();
  }
};

// PV37_DISPLAY=headless wins even though DISPLAY is set. With both unset, headless is chosen too,
// and the primary screen reports the headless backend's size.
TEST_F(DisplayServicesTest, ASettingForcesTheHeadlessBackendAndNoDisplayMeansHeadless) {
  testsupport::ScopedEnvironment environment;
  environment.Set("PV37_DISPLAY", "headless");
  environment.Set("DISPLAY", ":99999");
  EXPECT_EQ(Display::Open().Kind(), DisplayKind::kHeadless);
  // Closes first, so the second Open makes its choice again from the changed environment.
  Display::Close();
  environment.Set("PV37_DISPLAY", std::nullopt);
  environment.Set("DISPLAY", std::nullopt);
  EXPECT_EQ(Display::Open().Kind(), DisplayKind::kHeadless);
  EXPECT_EQ(PrimaryScreenSize(), HeadlessBackend::kScreenSize);
}

TEST_F(DisplayServicesTest, AnUnreachableForcedDisplayFallsBackToHeadless) {
  testsupport::ScopedEnvironment environment;
  environment.Set("DISPLAY", ":99999");
  EXPECT_EQ(Display::Open(DisplayKind::kSdl).Kind(), DisplayKind::kHeadless);
}

TEST_F(DisplayServicesTest, ClipboardAndCursorGoThroughTheBackend) {
  // Read before any Open in this test, an empty string is expected.
  EXPECT_EQ(ClipboardText(), u"");
  Display& display = Display::Open(DisplayKind::kHeadless);
  SetClipboardText(u"Profile 中文");
  EXPECT_EQ(ClipboardText(), u"Profile 中文");

  Probe top, edit;
  ASSERT_TRUE(top.Create(u"", Rect{0, 0, 100, 100}, 0, 0, WS_VISIBLE));
  ASSERT_TRUE(edit.Create(u"", Rect{10, 10, 90, 30}, top.Handle(), 0, WS_VISIBLE));
  edit.SetCursor(Cursor::kIBeam);
  // The cast holds because the display was opened as headless. (20,20) lies inside the edit's
  // rectangle (10,10)-(90,30), and (20,60) lies below it, so the cursor falls back to the arrow.
  const auto& backend = static_cast<const HeadlessBackend&>(display.Backend());
  display.Input().MouseMove(top.Handle(), Point{20, 20});
  testsupport::PumpUntilIdle();
  EXPECT_EQ(backend.ShownCursor(), Cursor::kIBeam);
  display.Input().MouseMove(top.Handle(), Point{20, 60});
  testsupport::PumpUntilIdle();
  EXPECT_EQ(backend.ShownCursor(), Cursor::kArrow);
}

}  // namespace
}  // namespace platform::test
