#include <gtest/gtest.h>

#include <filesystem>

#include "platform/MessageIds.h"
#include "platform/desktop/RegistryKey.h"
#include "platform/hid/BackendSeam.h"
#include "protocol/RegistryValues.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tests/service/ServiceFixture.h"
#include "tests/support/Pump.h"

namespace service_test {
namespace {

// What a dialog records when the service asks it to close: WM_CLOSE with both parameters zero.
constexpr Delivery kClose{platform::WM_CLOSE, 0, 0};

class DevicePlugTest : public ServiceFixture {
 protected:
  DevicePlugTest()
      : host(protocol::kHostWindowTitle),
        tray(protocol::kTrayWindowTitle),
        launcher(protocol::kLaunchProgramTitle),
        macros(protocol::kMacroProgramTitle),
        singleKey(protocol::kSingleKeyDialogTitle),
        manager(protocol::kProfileManagerTitle) {}

  void ClearAll() {
    for (StandInWindow* window : {&host, &tray, &launcher, &macros, &singleKey, &manager}) {
      window->received.clear();
    }
  }
  // Stopping the timer says whether it ran; it is started again so nothing else changes.
  bool AutoSwitchTimerRuns() {
    // If the timer was not running it is not started, so a false answer leaves no timer behind.
    const bool ran = platform::StopTimer(service->Handle(), protocol::kAutoSwitchTimerId);
    if (ran) {
      platform::StartTimer(service->Handle(), protocol::kAutoSwitchTimerId,
                           protocol::kAutoSwitchTimerMs);
    }
    return ran;
  }
  // Reopened on each call; callers dereference it unchecked and rely on TempHome having created
  // the key.
  std::optional<platform::RegistryKey> Key() {
    return platform::RegistryKey::Open(protocol::kRegistryKeyName);
  }

  StandInWindow host, tray, launcher, macros, singleKey, manager;
};

TEST_F(DevicePlugTest, ArrivalAndRemovalAreAnnouncedPublishedAndCloseTheDialogs) {
  // Unplugging before the start makes the service begin with no keyboard; ClearAll then drops the
  // start-up traffic.
  keyboard.Unplug();
  StartService();
  ClearAll();
  EXPECT_FALSE(AutoSwitchTimerRuns()) << "no keyboard at start-up: no auto-switch";

  keyboard.Plug();
  testsupport::PumpUntilIdle();
  // Each of the four interfaces announces the keyboard again.
  EXPECT_EQ(host.DeliveriesOf(protocol::kMsgDevicePlug), (std::vector<Delivery>(4, {21505, 1, 0})));
  // Same message as the host's, but the tray always gets wParam 0 where the host gets 1.
  EXPECT_EQ(tray.DeliveriesOf(protocol::kMsgDevicePlug), (std::vector<Delivery>(4, {21505, 0, 0})));
  for (StandInWindow* dialog : {&launcher, &macros, &singleKey, &manager}) {
    // One close per interface, so four for every dialog.
    EXPECT_EQ(dialog->DeliveriesOf(platform::WM_CLOSE), (std::vector<Delivery>(4, kClose)));
  }
  EXPECT_TRUE(AutoSwitchTimerRuns());
  // follows records each Follow call in order; the last one is the state now.
  EXPECT_EQ(foreground->follows.back(), true);
  EXPECT_EQ(ReadSetting(u"Plug"), u"1");
  EXPECT_EQ(ReadSetting(u"FWVersion"), u"0105");
  EXPECT_EQ(Key()->ReadString(protocol::kFirmwareVersionValue), u"0105");
  EXPECT_EQ(Key()->ReadNumber(protocol::kDevicePlugValue), 1u);

  ClearAll();
  keyboard.Unplug();
  testsupport::PumpUntilIdle();
  // On removal each window gets a single message, not one per interface.
  EXPECT_EQ(host.DeliveriesOf(protocol::kMsgDevicePlug), (std::vector<Delivery>{{21505, 0, 0}}));
  EXPECT_EQ(tray.DeliveriesOf(protocol::kMsgDevicePlug), (std::vector<Delivery>{{21505, 0, 0}}));
  EXPECT_EQ(manager.DeliveriesOf(platform::WM_CLOSE), (std::vector<Delivery>{kClose}));
  EXPECT_FALSE(AutoSwitchTimerRuns());
  EXPECT_EQ(foreground->follows.back(), false);
  EXPECT_EQ(ReadSetting(u"Plug"), u"0");
  EXPECT_EQ(ReadSetting(u"FWVersion"), u"") << "a single space, which reading trims";
  EXPECT_EQ(Key()->ReadString(protocol::kFirmwareVersionValue), u" ");
  EXPECT_EQ(Key()->ReadNumber(protocol::kDevicePlugValue), 0u);
}

// With a factory that yields no backend, reopening finds no device; the plug message posted
// afterwards then records "0101" in both stores.
TEST_F(DevicePlugTest, KeyboardThatCannotBeOpenedReportsVersion0101) {
  StartService();
  tarnwick::ReplaceBackendFactory([] { return nullptr; });
  service->Driver().ReopenDevice();
  Post(protocol::kMsgDevicePlug, 0, 1);
  EXPECT_EQ(ReadSetting(u"FWVersion"), u"0101");
  EXPECT_EQ(Key()->ReadString(protocol::kFirmwareVersionValue), u"0101");
}

TEST_F(DevicePlugTest, MissingRegistryKeyIsNeverCreated) {
  const std::string folder = Key()->Folder();
  // The key's folder is removed before the start; the service must not create it again.
  std::filesystem::remove_all(folder);
  StartService();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(ReadSetting(u"Plug"), u"1") << "config.ini is still written";
}

TEST_F(DevicePlugTest, ExistingTrayWindowMeansNoSecondTrayProgram) {
  StartService();
  EXPECT_TRUE(started.empty());
}

TEST_F(DevicePlugTest, DestroyingTheServiceDestroysTheOsdWindow) {
  StandInWindow osd(protocol::kOsdWindowTitle);
  StartService();
  service.reset();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(osd.DeliveriesOf(platform::WM_DESTROY),
            (std::vector<Delivery>{{platform::WM_DESTROY, 0, 0}}));
}

}  // namespace
}  // namespace service_test
