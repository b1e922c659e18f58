/*
 * Tests the USB driver in two setups. DeviceListTest feeds arrival and removal notifications
 * straight to the driver window, then checks its interface list, FindInterface, and the plug
 * messages posted to a recording target window. DriverOnVirtualKeyboardTest runs the driver
 * against a virtual keyboard and checks each command's output reports, their usage pages, and the
 * pauses requested from the RecordingPacer. A last test installs a backend that cannot start and
 * checks that every command gives 1 without writing or pausing.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "devicelink/CUSBDriver.h"
#include "platform/hid/BackendSeam.h"
#include "platform/hid/Tarnwick.h"
#include "protocol/ServiceMessages.h"
#include "tests/devicelink/DriverTestSupport.h"

namespace devicelink {

namespace {

using Received = testsupport::Delivery;

// The last field of a plug message is 1 for plugged and 0 for removed.
constexpr Received kPlugged{protocol::kMsgDevicePlug, 0, 1};
constexpr Received kRemoved{protocol::kMsgDevicePlug, 0, 0};

// Device list rules, driven by notifications posted straight to the driver window.
class DeviceListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.CreateUntitled());
    driver.SetTargetWindow(target.Handle());
  }

  void Notify(std::uint32_t event, std::uint32_t id, std::uint16_t usage, std::uint16_t page,
              platform::WParam wParam = 1) {
    // The record goes through KeepNotificationRecord. OtherNotificationsAreLeftToTheBase shows
    // that the driver reads no record obtained any other way. Event 1 is an arrival and 0 a
    // removal.
    const tarnwick::_DEVICE_STATE* record =
        tarnwick::KeepNotificationRecord({event, id, 0, usage, page, 0});
    platform::PostToWindow(driver.Handle(), protocol::kMsgHidNotify, wParam,
                           reinterpret_cast<platform::LParam>(record));
    // Pumping ensures the posted notification is handled before the test looks at the list.
    testsupport::PumpUntilIdle();
  }
  void ArriveAllFour() {
    // Four interfaces with distinct usage and page pairs and ids 11 to 14.
    Notify(1, 11, 2, 0xFF01);
    Notify(1, 12, 3, 0xFF02);
    Notify(1, 13, 4, 0xFF03);
    Notify(1, 14, 5, 0xFF04);
  }
  std::vector<std::uint32_t> ListedIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : driver.DeviceList()) ids.push_back(entry.deviceId);
    return ids;
  }

  testsupport::RecordingWindow target;
  RecordingPacer pacer;
  // driver is declared after pacer, so the pacer outlives the driver that pauses through it.
  CUSBDriver driver{&pacer};
};

TEST_F(DeviceListTest, FourArrivalsAreListedInOrderAndEachAnnounced) {
  ArriveAllFour();
  EXPECT_EQ(ListedIds(), (std::vector<std::uint32_t>{11, 12, 13, 14}));
  EXPECT_EQ(DeviceMessages(target), (std::vector<Received>(4, kPlugged)));
  EXPECT_TRUE(driver.IsOpened());
}

TEST_F(DeviceListTest, ReArrivalOfAUsagePairReplacesItsEntrySilently) {
  ArriveAllFour();
  target.received.clear();
  // Id 23 arrives with the same usage 4 and page 0xFF03 as id 13. It takes 13's slot in place and
  // posts no plug message.
  Notify(1, 23, 4, 0xFF03);
  EXPECT_EQ(ListedIds(), (std::vector<std::uint32_t>{11, 12, 23, 14}));
  EXPECT_TRUE(DeviceMessages(target).empty());
}

TEST_F(DeviceListTest, RemovalIsAnnouncedOnceWhenTheLastInterfaceGoes) {
  ArriveAllFour();
  target.received.clear();
  // Removing id 12 leaves three interfaces, so nothing is announced.
  Notify(0, 12, 3, 0xFF02);
  Notify(0, 99, 3, 0xFF02);  // unknown while others remain: nothing
  EXPECT_TRUE(DeviceMessages(target).empty());
  EXPECT_EQ(ListedIds(), (std::vector<std::uint32_t>{11, 13, 14}));
  Notify(0, 11, 2, 0xFF01);
  Notify(0, 14, 5, 0xFF04);
  Notify(0, 13, 4, 0xFF03);
  // Only the removal that empties the list posts kRemoved, once, and that removal also closes the
  // driver.
  EXPECT_EQ(DeviceMessages(target), (std::vector<Received>{kRemoved}));
  EXPECT_FALSE(driver.IsOpened());
  EXPECT_TRUE(driver.DeviceList().empty());
}

TEST_F(DeviceListTest, RemovalOfAnUnknownIdOnAnEmptyListStillAnnouncesRemoval) {
  // With nothing listed, a removal of any id is treated as the last one and is announced.
  Notify(0, 5, 2, 0xFF01);
  EXPECT_EQ(DeviceMessages(target), (std::vector<Received>{kRemoved}));
}

TEST_F(DeviceListTest, OtherNotificationsAreLeftToTheBase) {
  // A wParam of 0 and an event code other than 0 or 1 leave the list untouched.
  Notify(1, 11, 2, 0xFF01, 0);
  Notify(7, 11, 2, 0xFF01);
  // A record the library never handed out, as another program could post, is not read.
  const tarnwick::_DEVICE_STATE forged{1, 11, 0, 2, 0xFF01, 0};
  platform::PostToWindow(driver.Handle(), protocol::kMsgHidNotify, 1,
                         reinterpret_cast<platform::LParam>(&forged));
  // A plain number as lParam is not a kept record either, and it is ignored.
  platform::PostToWindow(driver.Handle(), protocol::kMsgHidNotify, 1, 0x1234);
  testsupport::PumpUntilIdle();
  EXPECT_TRUE(driver.DeviceList().empty());
  EXPECT_TRUE(DeviceMessages(target).empty());
}

TEST_F(DeviceListTest, FindInterfaceMatchesBothUsageAndPage) {
  // 0 means no interface, whether the list is empty or the usage matches only under another page.
  EXPECT_EQ(driver.FindInterface(2, 0xFF01), 0u) << "empty list";
  ArriveAllFour();
  EXPECT_EQ(driver.FindInterface(2, 0xFF01), 11u);
  EXPECT_EQ(driver.FindInterface(5, 0xFF04), 14u);
  EXPECT_EQ(driver.FindInterface(2, 0xFF02), 0u);
  EXPECT_EQ(driver.FindInterface(6, 0xFF01), 0u);
}

TEST_F(DeviceListTest, DeviceEventsPackCodeAndState) {
  // The state goes in the high 16 bits of lParam and the second argument in the low 16: 0x0104 <<
  // 16 | 15 gives 0x0104000F. The first argument goes in wParam.
  driver.PostDeviceEvent(0x2A, 15, 0x0104);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(DeviceMessages(target),
            (std::vector<Received>{{protocol::kMsgDeviceEvent, 0x2A, 0x0104000F}}));
}

TEST_F(DriverOnVirtualKeyboardTest, OpensAndListsTheFourInterfaces) {
  // The virtual keyboard's arrivals fill the list with four interfaces.
  EXPECT_EQ(driver->DeviceList().size(), 4u);
  EXPECT_NE(driver->FindInterface(2, 0xFF01), 0u);
  EXPECT_EQ(tarnwick::FirmwareVersion(), tarnwick::kVirtualFirmwareVersion);
}

TEST_F(DriverOnVirtualKeyboardTest, InputReportsBecomeDeviceEvents) {
  // Each input report becomes one kMsgDeviceEvent whose code is the effect or profile number.
  keyboard.ChangeEffect(5);
  keyboard.SwitchProfile(2);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(DeviceMessages(target),
            (std::vector<Received>{{protocol::kMsgDeviceEvent, 5, 0x100DF},
                                   {protocol::kMsgDeviceEvent, 2, 0x100DA}}));
}

TEST_F(DriverOnVirtualKeyboardTest, UnplugAndReplugAreAnnounced) {
  keyboard.Unplug();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(DeviceMessages(target), (std::vector<Received>{kRemoved}));
  EXPECT_FALSE(driver->IsOpened());
  keyboard.Plug();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(DeviceMessages(target).size(), 5u);
  EXPECT_EQ(driver->DeviceList().size(), 4u);
}

TEST_F(DriverOnVirtualKeyboardTest, ReopenKeepsTheListAndAnnouncesNothing) {
  EXPECT_TRUE(driver->ReopenDevice());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(driver->DeviceList().size(), 4u) << "re-arrivals replace their entries";
  EXPECT_TRUE(DeviceMessages(target).empty());
  // A refresh after the reopen writes successfully.
  EXPECT_EQ(driver->SendRefresh(), 0);
}

TEST_F(DriverOnVirtualKeyboardTest, SingleReportCommands) {
  struct Case {
    const char* name;
    std::function<int()> command;
    int result;
    std::vector<Report> reports;
    // Each case gives the command, its expected return, the reports the keyboard logs and the
    // pauses requested, in order.
    std::vector<std::uint32_t> pauses;
  } cases[] = {
      {"sleep 0", [&] { return driver->SendSleep(0); }, 0, {{0x0A, 0x90, 0x01}}, {20}},
      {"sleep 3", [&] { return driver->SendSleep(3); }, 0, {{0x0A, 0x90, 0x01}}, {20}},
      {"sleep 4", [&] { return driver->SendSleep(4); }, 0, {{0x0A, 0x90, 0x00}}, {20}},
      {"sleep 5 is no level", [&] { return driver->SendSleep(5); }, 1, {}, {}},
      {"sleep -1 is no level", [&] { return driver->SendSleep(-1); }, 1, {}, {}},
      {"refresh", [&] { return driver->SendRefresh(); }, 0, {{0x0A, 0x03, 0x01}}, {20}},
      {"lighting",
       [&] {
         // The four numbers go out in order after the two leading bytes, followed by a pause of
         // 200.
         driver->SendLighting(9, 4, 2, 6);
         return 0;
       },
       0,
       {{0x0A, 0x0A, 0x09, 0x04, 0x02, 0x06}},
       {200}},
      {"lighting of a profile: effect 3 is device code 8",
       [&] {
         // Across both profile cases, the report carries the device effect code, then the struct's
         // third, fourth and sixth values: {3, 1, 2, 1, 0xFF, 4} gives 08 02 01 04.
         driver->SendLighting(model::LightInfo{3, 1, 2, 1, 0xFF, 4});
         return 0;
       },
       0,
       {{0x0A, 0x0A, 0x08, 0x02, 0x01, 0x04}},
       {200}},
      {"lighting of an effect without a row is the standard effect",
       [&] {
         driver->SendLighting(model::LightInfo{13, 0, 4, 4, 0xFF, 0});
         return 0;
       },
       0,
       {{0x0A, 0x0A, 0x01, 0x04, 0x04, 0x00}},
       {200}},
  };
  // The log and the pauses are cleared for each case, so each case sees only its own writes. Every
  // report must go to page 0xFF01.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keyboard.ClearLog();
    pacer.pauses.clear();
    EXPECT_EQ(c.command(), c.result);
    EXPECT_EQ(LoggedBytes(), c.reports);
    EXPECT_EQ(pacer.pauses, c.pauses);
    for (const auto& entry : keyboard.Log()) EXPECT_EQ(entry.usagePage, 0xFF01);
  }
}

TEST_F(DriverOnVirtualKeyboardTest, KeyMapTravelsAsHeaderAndTwentyChunks) {
  KeyMap keyMap{};
  // Position i holds i + 1, so each chunk's bytes show which positions it carried.
  for (std::size_t i = 0; i < kKeyMapPositions; ++i)
    keyMap.keys[i] = static_cast<std::uint8_t>(i + 1);
  EXPECT_EQ(driver->SendKeyMap(keyMap), 0);
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), 21u);
  EXPECT_EQ(log[0].bytes, (Report{0x0A, 0x04, 0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(log[0].usagePage, 0xFF01);
  for (std::uint8_t n = 1; n <= 20; ++n) {
    // After the 0x0B marker and the chunk number, chunk n carries six key bytes starting at b =
    // 6(n-1)+1. Chunk 1 holds 1 to 6, and chunk 20 starts at 6*19+1 = 115 and holds 115 to 120.
    const std::uint8_t b = static_cast<std::uint8_t>(6 * (n - 1) + 1);
    EXPECT_EQ(log[n].bytes,
              (Report{0x0B, n, b, std::uint8_t(b + 1), std::uint8_t(b + 2), std::uint8_t(b + 3),
                      std::uint8_t(b + 4), std::uint8_t(b + 5)}));
    EXPECT_EQ(log[n].usagePage, 0xFF02);
  }
  // The header pauses 200 and each of the 20 chunks pauses 60.
  std::vector<std::uint32_t> pauses(21, 60);
  pauses[0] = 200;
  EXPECT_EQ(pacer.pauses, pauses);
  EXPECT_TRUE(keyboard.State().keyMap.has_value());
}

TEST_F(DriverOnVirtualKeyboardTest, MacroTravelsAsHeaderAndFortyOneChunks) {
  KeyMacroBlock block{};
  block.repeatHigh = 0x12;
  block.repeatLow = 0x34;
  // Only the first and last events are set, so the first and last chunks show where block bytes
  // fall.
  block.events[0] = {0x80, 0x05, 0x04};
  block.events[79] = {0x00, 0x05, 0x04};
  EXPECT_EQ(driver->SendKeyMacro(block, 13), 0);
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), 42u);
  // The header carries the macro slot plus one: slot 13 goes out as 0x0E.
  EXPECT_EQ(log[0].bytes, (Report{0x0A, 0x05, 0x01, 0x0E, 0x01, 0, 0, 0}));
  // Chunk n holds block bytes 6(n-1) to 6(n-1)+5, starting with the two repeat bytes. Event 79
  // sits at bytes 239 to 241, so it is split across chunks 40 and 41.
  EXPECT_EQ(log[1].bytes, (Report{0x0C, 1, 0x12, 0x34, 0x80, 0x05, 0x04, 0}));
  EXPECT_EQ(log[41].bytes, (Report{0x0C, 41, 0x05, 0x04, 0, 0, 0, 0}))
      << "block bytes 240, 241, then padding";
  for (std::size_t n = 1; n <= 41; ++n) EXPECT_EQ(log[n].usagePage, 0xFF03);
  EXPECT_EQ(pacer.pauses.size(), 42u);
  const auto macros = keyboard.State().macros;
  ASSERT_EQ(macros.count(13), 1u);
  // The keyboard's stored macro for slot 13 is byte-for-byte the block that was sent.
  EXPECT_EQ(memcmp(macros.at(13).data(), &block, sizeof block), 0);
}

TEST_F(DriverOnVirtualKeyboardTest, FailedHeaderGivesOneAndChunksStillGo) {
  keyboard.Unplug();  // the list still names the interfaces until the removal is handled
  // The header write fails, so the result is 1, yet all 21 writes still request their pause.
  EXPECT_EQ(driver->SendKeyMap(KeyMap{}), 1);
  EXPECT_EQ(pacer.pauses.size(), 21u) << "a failed write does not stop the sequence";
}

TEST_F(DriverOnVirtualKeyboardTest, CommandWhileClosedReopensThenWritesWhereTheListSays) {
  keyboard.Unplug();
  testsupport::PumpUntilIdle();
  ASSERT_FALSE(driver->IsOpened());
  keyboard.Plug();
  keyboard.ClearLog();
  // The reopen succeeds, but the interfaces are only listed once their notifications are
  // handled; until then the report goes to device ID 0 and fails.
  EXPECT_EQ(driver->SendRefresh(), 1);
  EXPECT_TRUE(driver->IsOpened());
  EXPECT_TRUE(keyboard.Log().empty());
  testsupport::PumpUntilIdle();
  // Once the arrivals are pumped, the same command writes one report and returns 0.
  EXPECT_EQ(driver->SendRefresh(), 0);
  EXPECT_EQ(keyboard.Log().size(), 1u);
}

TEST(DriverWithoutKeyboard, CommandsReturnOneAndSendNothing) {
  // A backend whose Start fails, and any write through it fails the test.
  struct FailingBackend : tarnwick::HidBackend {
    bool Start(tarnwick::HidBackendListener&) override { return false; }
    void Stop() override {}
    tarnwick::WriteResult Write(std::uint32_t, std::span<const std::uint8_t>) override {
      ADD_FAILURE() << "nothing may be written";
      return tarnwick::WriteResult::kFailed;
    }
  };
  // The failing backend is installed before the driver is built, so the driver's open finds no
  // backend that can start.
  testsupport::ScopedHidBackend absent([] { return std::make_unique<FailingBackend>(); });
  RecordingPacer pacer;
  {
    CUSBDriver driver(&pacer);
    EXPECT_FALSE(driver.OpenDevice());
    EXPECT_EQ(driver.SendSleep(1), 1);
    EXPECT_EQ(driver.SendRefresh(), 1);
    EXPECT_EQ(driver.SendKeyMap(KeyMap{}), 1);
    EXPECT_EQ(driver.SendKeyMacro(KeyMacroBlock{}, 0), 1);
    // SendLighting returns nothing, so the only check on it is the pause count below.
    driver.SendLighting(1, 4, 4, 0);
  }
  // No pause was requested, so no command got as far as a write.
  EXPECT_TRUE(pacer.pauses.empty());
}

}  // namespace

}  // namespace devicelink
