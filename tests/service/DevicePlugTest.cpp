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

constexpr Received kClose{platform::WM_CLOSE, 0, 0};

class DevicePlugTest : public ServiceFixture {
 protected:
  DevicePlugTest()
      : host(protocol::kHostWindowTitle),
        tray(protocol::kTrayWindowTitle),
        launcher(protocol::kLaunchProgramTitle),
        macros(protocol::kMacroProgramTitle),
        singleKey(protocol::kSingleKeyDialogTitle),
        manager(protocol::kProfileManagerTitle) {}

  std::vector<Received> Only(const RecordingWindow& window, std::uint32_t message) const {
    std::vector<Received> found;
    for (const Received& entry : window.received) {
      if (entry.message == message) found.push_back(entry);
    }
    return found;
  }
  void ClearAll() {
    for (RecordingWindow* window : {&host, &tray, &launcher, &macros, &singleKey, &manager}) {
      window->received.clear();
    }
  }
  // Stopping the timer says whether it ran; it is started again so nothing else changes.
  bool AutoSwitchTimerRuns() {
    const bool ran = platform::StopTimer(service->Handle(), protocol::kAutoSwitchTimerId);
    if (ran) {
      platform::StartTimer(service->Handle(), protocol::kAutoSwitchTimerId,
                           protocol::kAutoSwitchTimerMs);
    }
    return ran;
  }
  std::optional<platform::RegistryKey> Key() {
    return platform::RegistryKey::Open(protocol::kRegistryKeyName);
  }

  RecordingWindow host, tray, launcher, macros, singleKey, manager;
};

TEST_F(DevicePlugTest, ArrivalAndRemovalAreAnnouncedPublishedAndCloseTheDialogs) {
  keyboard.Unplug();
  StartService();
  ClearAll();
  EXPECT_FALSE(AutoSwitchTimerRuns()) << "no keyboard at start-up: no auto-switch";

  keyboard.Plug();
  testsupport::PumpUntilIdle();
  // Each of the four interfaces announces the keyboard again.
  EXPECT_EQ(Only(host, protocol::kMsgDevicePlug), (std::vector<Received>(4, {21505, 1, 0})));
  EXPECT_EQ(Only(tray, protocol::kMsgDevicePlug), (std::vector<Received>(4, {21505, 0, 0})));
  for (RecordingWindow* dialog : {&launcher, &macros, &singleKey, &manager}) {
    EXPECT_EQ(dialog->received, (std::vector<Received>(4, kClose)));
  }
  EXPECT_TRUE(AutoSwitchTimerRuns());
  EXPECT_EQ(foreground->follows.back(), true);
  EXPECT_EQ(ReadSetting(u"Plug"), u"1");
  EXPECT_EQ(ReadSetting(u"FWVersion"), u"0105");
  EXPECT_EQ(Key()->ReadString(protocol::kFirmwareVersionValue), u"0105");
  EXPECT_EQ(Key()->ReadNumber(protocol::kDevicePlugValue), 1u);

  ClearAll();
  keyboard.Unplug();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(Only(host, protocol::kMsgDevicePlug), (std::vector<Received>{{21505, 0, 0}}));
  EXPECT_EQ(Only(tray, protocol::kMsgDevicePlug), (std::vector<Received>{{21505, 0, 0}}));
  EXPECT_EQ(manager.received, (std::vector<Received>{kClose}));
  EXPECT_FALSE(AutoSwitchTimerRuns());
  EXPECT_EQ(foreground->follows.back(), false);
  EXPECT_EQ(ReadSetting(u"Plug"), u"0");
  EXPECT_EQ(ReadSetting(u"FWVersion"), u"") << "a single space, which reading trims";
  EXPECT_EQ(Key()->ReadString(protocol::kFirmwareVersionValue), u" ");
  EXPECT_EQ(Key()->ReadNumber(protocol::kDevicePlugValue), 0u);
}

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
  RecordingWindow osd(protocol::kOsdWindowTitle);
  StartService();
  service.reset();
  testsupport::PumpUntilIdle();
  EXPECT_EQ(osd.received, (std::vector<Received>{{platform::WM_DESTROY, 0, 0}}));
}

}  // namespace
}  // namespace service_test
