/*
 * Tests automatic profile switching: on each auto-switch tick the service compares the foreground
 * program with the stored link paths of each slot. On a match it selects that slot and runs a full
 * apply. The tests also cover following the desktop only while the keyboard is plugged in, a tick
 * with no foreground source, starting the tray program, and FileNameOf, which reduces a stored
 * path to the name that is compared.
 */
#include <gtest/gtest.h>

#include "model/FixedText.h"
#include "platform/MessageIds.h"
#include "protocol/ServiceMessages.h"
#include "service/LinkTables.h"
#include "tests/service/ServiceFixture.h"
#include "tests/support/Pump.h"

namespace service_test {
namespace {

class AutoSwitchTest : public ServiceFixture {
 protected:
  void Link(int slot, int entry, std::u16string_view path) {
    // Writes the path into link entry `entry` of profile slot `slot`.
    WriteProfile(
        slot, [&](store::ProfileBlock& block) { model::SetFixedText(block.linkExe[entry], path); });
  }
  void InFront(std::u16string_view name) {
    foreground->current = platform::ForegroundProgram{4242, std::u16string(name)};
  }
  void Tick() {
    // Sends the timer message directly, so a tick is handled at once instead of waiting for the
    // real timer.
    platform::SendToWindow(service->Handle(), platform::WM_TIMER, protocol::kAutoSwitchTimerId, 0);
    testsupport::PumpUntilIdle();
  }
};

TEST_F(AutoSwitchTest, LinkedProgramInFrontSelectsItsSlotAndApplies) {
  // The stored path is in capitals with a folder, yet the lower-case program name in front matches
  // it, so only the file name is compared and case is ignored.
  Link(2, 1, u"D:\\Games\\Far Away\\FOO.EXE");
  StartService();
  ClearReports();
  InFront(u"foo.exe");
  // The real tick, within two periods of the timer.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return service->Config().profile == 2; },
                                     2 * protocol::kAutoSwitchTimerMs + 500));
  const std::vector<Report> reports = Reports();
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports[0], kRefresh);
  // Two refreshes come first: the apply's own refresh follows an earlier one.
  EXPECT_EQ(reports[1], kRefresh) << "the full apply begins with its own refresh";
  EXPECT_EQ(reports.back()[1], 20) << "and ends with the last key-map chunk";
  // The full apply shows the same steps as a part-0 apply, including 90.
  EXPECT_EQ(loadingSteps, (std::vector<int>{0, 20, 30, 60, 80, 90, 100, -1}));
}

TEST_F(AutoSwitchTest, MatchingRules) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, std::u16string>> links;
    std::u16string inFront;
    int expectedSlot;
  } cases[] = {
      {"first slot wins", {{1, 4, u"C:\\a\\game.exe"}, {3, 0, u"/opt/game.exe"}}, u"GAME.exe", 1},
      {"empty entries never match", {{2, 0, u""}}, u"", 0},
      {"a folder alone is no program", {{2, 0, u"C:\\games\\"}}, u"", 0},
      {"current slot: nothing to do", {{0, 2, u"bar.exe"}}, u"bar.exe", 0},
      {"another program", {{2, 0, u"bar.exe"}}, u"baz.exe", 0},
  };
  for (const Case& c : cases) {
    // The settings and slots are reset per case because the stored data outlives each started
    // service.
    WriteSetting(u"Profile", 0);
    for (int slot = 0; slot < 4; ++slot) WriteProfile(slot, [](store::ProfileBlock&) {});
    for (const auto& [slot, entry, path] : c.links) Link(slot, entry, path);
    StartService();
    ClearReports();
    InFront(c.inFront);
    Tick();
    EXPECT_EQ(service->Config().profile, c.expectedSlot) << c.name;
    if (c.expectedSlot == 0) {
      EXPECT_TRUE(Reports().empty()) << c.name << ": nothing sent";
    }
    // Dropping the service lets the next StartService build a new one from the rewritten store.
    service.reset();
  }
}

TEST_F(AutoSwitchTest, FollowsTheDesktopOnlyWhileTheKeyboardIsPresent) {
  keyboard.Unplug();
  StartService();
  EXPECT_TRUE(foreground->follows.empty());
  keyboard.Plug();
  testsupport::PumpUntilIdle();
  keyboard.Unplug();
  testsupport::PumpUntilIdle();
  // Plugging turns following on and unplugging turns it off, each exactly once.
  EXPECT_EQ(foreground->follows, (std::vector<bool>{true, false}));
}

TEST_F(AutoSwitchTest, WithoutASourceTheTickDoesNothing) {
  // Without a foreground source, even a linked slot is never selected.
  withForeground = false;
  Link(2, 0, u"foo.exe");
  StartService();
  ClearReports();
  Tick();
  EXPECT_EQ(service->Config().profile, 0);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(AutoSwitchTest, TrayProgramIsStartedBesideTheServiceWhenNoneRuns) {
  StartService();
  EXPECT_EQ(started, (std::vector<std::string>{"/opt/pv37/pv37-notchlet"}));
}

TEST(LinkTablesTest, FileNameOfStoredPaths) {
  EXPECT_EQ(service::FileNameOf(u"D:\\Games\\FOO.EXE"), u"FOO.EXE");
  EXPECT_EQ(service::FileNameOf(u"/usr/games/foo"), u"foo");
  // A drive prefix without a separator is also stripped.
  EXPECT_EQ(service::FileNameOf(u"D:foo.exe"), u"foo.exe");
  EXPECT_EQ(service::FileNameOf(u"foo.exe"), u"foo.exe");
  // A path ending in a separator yields an empty name, so a folder alone never matches.
  EXPECT_EQ(service::FileNameOf(u"C:\\games\\"), u"");
}

}  // namespace
}  // namespace service_test
