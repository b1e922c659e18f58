/*
 * Runs the service, the virtual keyboard and the pv37ctl companion as separate staged programs,
 * with this process playing the tray and host windows. StartKeyboard must come before
 * StartService, because the start waits until the tray has four deliveries from WM_USER on, and
 * those only come once the keyboard is there. KeyboardLog reads back, through the keyboard
 * program's log command, what the keyboard received; clear-log empties it between steps. TempHome
 * is set up first, and the child programs inherit its environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "model/EffectTable.h"
#include "platform/FileSystem.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/Pump.h"

namespace service_test {
namespace {

// The service, the virtual keyboard and the companion as separate programs, as a user runs
// them. The test stands in for the tray (so the service starts none) and for the host window.
class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() : tray(protocol::kTrayWindowTitle), host(protocol::kHostWindowTitle) {}

  // The keyboard prints a line once it runs; reading it is how the test knows it started. An
  // ASSERT in a helper only ends the helper, not the test.
  void StartKeyboard() {
    keyboard =
        std::make_unique<StagedProgram>(std::vector<std::string>{"pv37-virtual-keyboard", "run"});
    ASSERT_TRUE(keyboard->ReadLine().has_value()) << "the virtual keyboard did not start";
  }
  // Starts the service and waits until it took in the keyboard: the tray hears last of each
  // of its four interfaces.
  void StartService() {
    service = std::make_unique<StagedProgram>(std::vector<std::string>{"pv37-hid"});
    // If PumpUntil gives up before the condition holds, the start fails.
    ASSERT_TRUE(testsupport::PumpUntil([&] {
      return tray.DeliveriesFrom(platform::WM_USER).size() == 4;
    })) << "the service never saw the keyboard";
  }
  // Reports the keyboard received, as "<usage page> <bytes>".
  std::vector<std::string> KeyboardLog() {
    const testsupport::RunResult log = RunStaged({"pv37-virtual-keyboard", "log"});
    std::vector<std::string> reports;
    // Matches "page", a four-digit hex usage page, then a run of two-digit hex bytes, each
    // optionally followed by a space.
    const std::regex line(R"(page ([0-9A-F]{4})\s+((?:[0-9A-F]{2} ?)+))");
    std::smatch match;
    std::string rest = log.output;
    while (std::regex_search(rest, match, line)) {
      std::string bytes = match[2];
      while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
      reports.push_back(std::string(match[1]) + " " + bytes);
      // The search continues after the match, so every report in the output is collected in order.
      rest = match.suffix();
    }
    return reports;
  }

  // Declared first: the environment is set before the windows and programs exist. Members are
  // destroyed in reverse order, so the processes end before the home is removed.
  TempHome home;
  StandInWindow tray;
  StandInWindow host;
  std::unique_ptr<StagedProgram> keyboard;
  std::unique_ptr<StagedProgram> service;
};

TEST_F(ProcessTest, FirstStartCreatesTheDataFolderAndASecondStartChangesNothing) {
  // The data folder is removed first, so the service's start has to create it. The second instance
  // must end within 5000 ms, leaving config.ini's bytes and its write time unchanged.
  std::filesystem::remove_all(home.DataFolder());
  StartKeyboard();
  StartService();
  const std::string folder = home.DataFolder();
  for (const char* file : {"config.ini", "Profiles/Profile 1.ini", "Profiles/Profile 2.ini",
                           "Profiles/Profile 3.ini", "Profiles/Profile 4.ini"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + file)) << file;
  }
  const auto before = platform::ReadWholeFile(folder + "config.ini");
  const auto writeTime = std::filesystem::last_write_time(folder + "config.ini");
  host.received.clear();
  EXPECT_EQ(RunStaged({"pv37-hid"}, 5000).status, 0) << "the second instance ends at once";
  EXPECT_EQ(platform::ReadWholeFile(folder + "config.ini"), before);
  EXPECT_EQ(std::filesystem::last_write_time(folder + "config.ini"), writeTime);
  EXPECT_EQ(service->Terminate(), 0) << "the first one is still there and ends cleanly";
}

TEST_F(ProcessTest, ApplyFromTheCompanionReachesTheKeyboardInOrder) {
  StartKeyboard();
  StartService();
  RunStaged({"pv37-virtual-keyboard", "clear-log"});
  StandInWindow loadingDialog(protocol::kLoadingDialogTitle);
  ASSERT_EQ(RunStaged({"pv37ctl", "apply"}).status, 0);
  // The service tells a loading dialog of another program when the apply is done.
  ASSERT_TRUE(testsupport::PumpUntil(
      [&] { return !loadingDialog.DeliveriesFrom(platform::WM_USER).empty(); }));
  const std::vector<std::string> log = KeyboardLog();
  // The effect byte comes from DeviceEffectCode, so the expected line follows the model's table.
  char lighting[64];
  std::snprintf(lighting, sizeof lighting, "FF01 0A 0A %02X 04 04 00 00 00",
                model::DeviceEffectCode(0));
  std::vector<std::string> expected = {"FF01 0A 03 01 00 00 00 00 00",
                                       "FF01 0A 90 00 00 00 00 00 00", lighting,
                                       "FF01 0A 04 01 00 00 00 00 00"};
  // Four FF01 reports, then twenty FF02 chunks at indices 4 to 23, hence log[3 + chunk].
  // rfind(prefix, 0) == 0 is a starts-with test.
  ASSERT_EQ(log.size(), expected.size() + 20);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4), expected);
  for (int chunk = 1; chunk <= 20; ++chunk) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "FF02 0B %02X", chunk);
    EXPECT_EQ(log[3 + chunk].rfind(prefix, 0), 0u) << log[3 + chunk];
  }
}

TEST_F(ProcessTest, SyncFromAnotherProgramSwitchesTheSlot) {
  StartKeyboard();
  StartService();
  // The page is a child of the host window.
  StandInWindow page(protocol::kPageWindowTitle, host.Handle());
  RunStaged({"pv37-virtual-keyboard", "clear-log"});
  ASSERT_EQ(RunStaged({"pv37ctl", "sync", "0", "2"}).status, 0);
  ASSERT_TRUE(
      testsupport::PumpUntil([&] { return !page.DeliveriesFrom(platform::WM_USER).empty(); }));
  EXPECT_EQ(page.DeliveriesFrom(platform::WM_USER),
            (std::vector<Delivery>{{protocol::kMsgSelectProfile, 0, 2}}));
  EXPECT_EQ(KeyboardLog(), (std::vector<std::string>{"FF01 0A 03 01 00 00 00 00 00"}));
  const testsupport::RunResult status = RunStaged({"pv37ctl", "status"});
  EXPECT_EQ(status.status, 0);
  // Slot 2 is named "Profile 3" because profile names count from one.
  EXPECT_NE(status.output.find("mode slot:   2 \"Profile 3\""), std::string::npos) << status.output;
  EXPECT_NE(status.output.find("keyboard:    present"), std::string::npos) << status.output;
}

TEST_F(ProcessTest, WatchPrintsWhatTheServiceSendsByName) {
  StartKeyboard();
  StartService();
  StagedProgram watch({"pv37ctl", "watch", "--title", "Sombrel OSD", "--count", "1"});
  // The first line shows the watch runs; only then is the service ended, which produces the one
  // message that --count 1 waits for.
  ASSERT_TRUE(watch.ReadLine().has_value()) << "the watch did not start";
  ASSERT_EQ(service->Terminate(), 0);
  ASSERT_EQ(watch.Wait(), 0);
  EXPECT_NE(watch.Output().find("WM_DESTROY"), std::string::npos) << watch.Output();
}

// No service or keyboard runs here. Malformed commands and out-of-range arguments end with 2,
// --help with 0, and well-formed commands that need the service with 3.
TEST_F(ProcessTest, CompanionErrorsScriptsCanTellApart) {
  struct Case {
    std::vector<std::string> command;
    int status;
  } cases[] = {
      {{"pv37ctl"}, 2},
      {{"pv37ctl", "frobnicate"}, 2},
      {{"pv37ctl", "apply", "colours"}, 2},
      {{"pv37ctl", "profile", "4"}, 2},
      {{"pv37ctl", "sync", "5", "1"}, 2},
      {{"pv37ctl", "sync", "1", "0"}, 2},
      {{"pv37ctl", "performance", "polling-rate", "9"}, 2},
      {{"pv37ctl", "--help"}, 0},
      {{"pv37ctl", "apply"}, 3},
      {{"pv37ctl", "firmware"}, 3},
      {{"pv37ctl", "status"}, 3},
      {{"pv37ctl", "sync", "0", "1"}, 3},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The command is joined with spaces only for the failure message.
    for (const std::string& part : c.command) shown += part + " ";
    EXPECT_EQ(RunStaged(c.command).status, c.status) << shown;
  }
}

}  // namespace
}  // namespace service_test
