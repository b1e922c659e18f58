#include <gtest/gtest.h>

#include "model/FixedText.h"
#include "model/FunctionCodes.h"
#include "model/KeyMapBytes.h"
#include "platform/MessageIds.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "tests/service/ServiceFixture.h"
#include "tests/support/Pump.h"

namespace service_test {
namespace {

constexpr std::uint8_t kPositionQ = 15;  // row 1, column 1; key index 15

class ProtocolTest : public ServiceFixture {
 protected:
  ProtocolTest()
      : host(protocol::kHostWindowTitle), page(protocol::kPageWindowTitle, host.Handle()) {}

  std::vector<Delivery> PageMessages(std::uint32_t message) const {
    return page.DeliveriesOf(message);
  }
  // The sync message id is only known from a running service.
  std::vector<Delivery> SyncBroadcasts() const { return host.DeliveriesOf(service->SyncMessage()); }
  void AssignKey(int keyIndex, int code) {
    // Writes slot 0's file from a reset profile, so any earlier edits to that file are lost. It
    // only takes effect for a service started afterwards.
    WriteProfile(0, [&](store::ProfileBlock& block) { block.buttonInfo[keyIndex].code = code; });
  }

  StandInWindow host;
  StandInWindow page;
};

TEST_F(ProtocolTest, SyncTypeZeroFromAnotherProgramSelectsTheSlotAndRefreshes) {
  StartService();
  ClearReports();
  BroadcastSync(0, 2);
  EXPECT_EQ(service->Config().profile, 2);
  EXPECT_EQ(Reports(), (std::vector<Report>{kRefresh}));
  EXPECT_EQ(PageMessages(protocol::kMsgSelectProfile), (std::vector<Delivery>{{1624, 0, 2}}));
  EXPECT_EQ(ReadSetting(u"Profile"), u"2") << "the new slot is saved";
}

TEST_F(ProtocolTest, SyncTypeOneSwitchesForAWhileAndReturnsOnce) {
  StartService();
  ClearReports();
  // A value of 3 lands on slot 2 and keeps the former slot 0. Returning with -1 restores it and
  // clears the saved slot to -1, so the second -1 changes nothing and only two refreshes are sent.
  BroadcastSync(1, 3);
  EXPECT_EQ(service->Config().profile, 2);
  EXPECT_EQ(service->SavedProfile(), 0);
  BroadcastSync(1, -1);
  EXPECT_EQ(service->Config().profile, 0);
  EXPECT_EQ(service->SavedProfile(), -1);
  BroadcastSync(1, -1);
  EXPECT_EQ(service->Config().profile, 0);
  EXPECT_EQ(CountReports(kRefresh), 2) << "the second return has nothing to return to";
}

TEST_F(ProtocolTest, KeyboardLightingChangesReachThePageAndTheProfileFile) {
  // Each lighting key at its highest value and one beyond, which is no value and is dropped.
  using model::LightInfo;
  const struct {
    const char* name;
    std::uint32_t pageMessage;
    // The member pointer lets one loop check the same field in the saved profile and in the
    // service's current record.
    std::uint8_t LightInfo::*field;
    std::uint8_t value;
    std::vector<std::uint8_t> highest, beyond;
  } keys[] = {
      {"effect", 1626, &LightInfo::effect, 10, {0x05, 0, 1, 1, 10}, {0x05, 0, 1, 1, 11}},
      {"colour mode", 1628, &LightInfo::colorMode, 1, {0x05, 2, 0x0C, 1}, {0x05, 2, 0x0C, 2}},
      {"brightness", 1629, &LightInfo::brightness, 4, {0x05, 0, 1, 7, 4}, {0x05, 0, 1, 7, 5}},
  };
  StartService();
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    // Both reports are sent before pumping, so exactly one page delivery shows that the value
    // beyond the top adds none.
    ASSERT_TRUE(keyboard.SendInputReport(key.highest));
    ASSERT_TRUE(keyboard.SendInputReport(key.beyond));
    testsupport::PumpUntilIdle();
    EXPECT_EQ(PageMessages(key.pageMessage),
              (std::vector<Delivery>{{key.pageMessage, 0, key.value}}));
    auto stored = std::make_unique<store::ProfileBlock>();
    store::ResetProfile(*stored);
    // Slot 0's file is "Profile 1". It is loaded over a reset block, so fields not saved show
    // their defaults.
    store::LoadProfile(*stored, home.DataFolder(), u"Profile 1");
    EXPECT_EQ(stored->lightInfo.*key.field, key.value);
    EXPECT_EQ(service->Config().current.lightInfo.*key.field, key.value);
  }
}

TEST_F(ProtocolTest, SlotSixFromTheKeyboardWithSyncModeIsSlotZeroAndOneRefresh) {
  WriteSetting(u"SyncMode", 1);
  WriteSetting(u"Profile", 2);
  StartService();
  ASSERT_EQ(service->Config().profile, 2);
  ClearReports();
  host.received.clear();
  // Starting from slot 2 with SyncMode 1, the keyboard's slot 6 comes out as slot 0, broadcast as
  // type 0, value 0.
  keyboard.SwitchProfile(6);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(service->Config().profile, 0);
  const std::uint32_t sync = service->SyncMessage();
  EXPECT_EQ(SyncBroadcasts(), (std::vector<Delivery>{{sync, 0, 0}}));
  EXPECT_EQ(Reports(), (std::vector<Report>{kRefresh}))
      << "the service hears its own broadcast and refreshes exactly once";
}

TEST_F(ProtocolTest, LaunchKeyPressedTwiceWithinTheDebounceStartsOnce) {
  const std::u16string program = u"/usr/bin/true";
  WriteProfile(0, [&](store::ProfileBlock& block) {
    block.buttonInfo[kPositionQ].code = model::kCodeLaunchProgram;
    model::SetFixedText(block.buttonInfo[kPositionQ].programPath, program);
  });
  StartService();
  // Launches made while starting are dropped, so only the presses count.
  started.clear();
  keyboard.PressKey(kPositionQ, true);
  keyboard.PressKey(kPositionQ, false);
  keyboard.PressKey(kPositionQ, true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(started, (std::vector<std::string>{"/usr/bin/true"}));
  // Once the debounce timer ran out, the key starts the program again.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !service->LaunchPending(); }));
  keyboard.PressKey(kPositionQ, true);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(ProtocolTest, SyncKeysBroadcastOnPressAndRelease) {
  struct Case {
    int code;
    bool pressed;
    std::vector<std::pair<int, int>> broadcasts;  // type, value
  } cases[] = {
      {289, true, {{2, 0}}},  {291, false, {{2, -1}}}, {265, true, {{10, 2}}},
      {265, false, {}},       {400, true, {{11, 1}}},  {400, false, {{11, 0}}},
      {405, true, {{12, 5}}}, {406, true, {{12, 4}}},  {300, true, {}},
  };
  for (const Case& c : cases) {
    AssignKey(kPositionQ, c.code);
    // The service is restarted for every case so that it reads the code just assigned; the reset
    // at the end stops it before the next AssignKey.
    StartService();
    host.received.clear();
    keyboard.PressKey(kPositionQ, c.pressed);
    testsupport::PumpUntilIdle();
    std::vector<Delivery> expected;
    for (const auto& [type, value] : c.broadcasts) {
      expected.push_back({service->SyncMessage(), static_cast<platform::WParam>(type), value});
    }
    EXPECT_EQ(SyncBroadcasts(), expected)
        << "code " << c.code << (c.pressed ? " pressed" : " released");
    service.reset();
  }
}

TEST_F(ProtocolTest, HeldSyncCodeIsClearedByTheNextSoftwareKey) {
  AssignKey(kPositionQ, 353);
  StartService();
  keyboard.PressKey(kPositionQ, true);
  testsupport::PumpUntilIdle();
  // A pressed 353 is held as pending rather than finished.
  EXPECT_EQ(service->PendingSyncCode(), 353);
  // A key whose reported byte stands for a mouse click, a function numbered above the sync keys.
  const std::uint8_t clickKey[] = {0x08, 16, 1,
                                   model::KeyMapByteOfCode(model::kCodeMouseLeftClick)};
  keyboard.SendInputReport(clickKey);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(service->PendingSyncCode(), 0);
  const std::uint32_t sync = service->SyncMessage();
  // Clearing the held code sends type 2 twice, first with 0 and then with -1.
  EXPECT_EQ(SyncBroadcasts(), (std::vector<Delivery>{{sync, 2, 0}, {sync, 2, -1}}));
}

TEST_F(ProtocolTest, PerformanceValuesStayInMemory) {
  StartService();
  const std::string before =
      store::IniFile(store::ConfigPath(home.DataFolder())).Load().Serialize();
  // wParam 0 sets the polling rate and 1 the key mode. The serialized config.ini is compared
  // before and after to show that neither is written.
  Post(protocol::kMsgPerformance, 0, 2);
  Post(protocol::kMsgPerformance, 1, 1);
  EXPECT_EQ(service->Config().pollingRate, 2);
  EXPECT_EQ(service->Config().keyMode, 1);
  EXPECT_EQ(store::IniFile(store::ConfigPath(home.DataFolder())).Load().Serialize(), before);
}

TEST_F(ProtocolTest, FirmwareVersionRequestIsAnsweredToThePage) {
  StartService();
  Post(protocol::kMsgFirmwareVersion, 0, 0);
  EXPECT_EQ(PageMessages(protocol::kMsgFirmwareVersion),
            (std::vector<Delivery>{{1641, 0x01, 0x05}}));
}

TEST_F(ProtocolTest, UpdaterNoticeAndUnknownMessagesChangeNothing) {
  StartService();
  ClearReports();
  Post(protocol::kMsgUpdaterStarting, 0, 0);
  Post(protocol::kMsgKeyboardStatus, 2, 0);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(service->Config().profile, 0);
}

TEST_F(ProtocolTest, ChosenProfileIsReloadedAndAppliedWhateverItsLParam) {
  StartService();
  WriteSetting(u"Profile", 3);  // the page saves first
  ClearReports();
  // lParam 12345 is ignored; the slot comes from wParam and the saved Profile setting.
  Post(protocol::kMsgSelectProfile, 3, 12345);
  EXPECT_EQ(service->Config().profile, 3);
  const std::vector<Report> reports = Reports();
  // At least three reports are needed before indexing; the first two must both be refreshes.
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports[0], kRefresh);
  EXPECT_EQ(reports[1], kRefresh) << "then the full apply starts with its own refresh";
}

TEST_F(ProtocolTest, SettingsSavedReloadsAndSendsSleep) {
  StartService();
  // Written after the start, so only the settings-saved message makes the service reload it.
  WriteSetting(u"Sleep", 9);
  ClearReports();
  Post(protocol::kMsgSettingsSaved, 0, 0);
  EXPECT_EQ(Reports(), (std::vector<Report>{{0x0A, 0x90, 0x00}}))
      << "Sleep 9 is repaired to 4: off";
}

}  // namespace
}  // namespace service_test
