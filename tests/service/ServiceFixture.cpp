/*
 * Implements the fixture's helpers. StartService wires recording seams into a CHidWnd over the
 * virtual keyboard. The other helpers read and write the data folder's config.ini and profile
 * files directly, or post to the service window, pumping until idle so that effects are visible
 * when they return. The keyboard is plugged in the constructor, so tests start with it present
 * unless they unplug it.
 */
#include "tests/service/ServiceFixture.h"

#include <algorithm>

#include "model/FixedText.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "tests/support/Pump.h"

namespace service_test {

ServiceFixture::ServiceFixture() { keyboard.Plug(); }

// Destroys the service window first, while the keyboard, its backend and the home still exist.
ServiceFixture::~ServiceFixture() { service.reset(); }

void ServiceFixture::StartService() {
  service::ServiceSeams seams;
  seams.pacer = &pacer;
  // With withForeground false the seam is left empty.
  if (withForeground) seams.foreground = std::make_unique<FakeForeground>(foreground);
  // Programs are recorded in started instead of being run.
  seams.startProgram = [this](const std::string& path) { started.push_back(path); };
  // Every loading window appends to the same loadingSteps, so steps from successive windows follow
  // each other, with -1 marking each window's end.
  seams.loadingWindow = [this](platform::WindowHandle) {
    return std::make_unique<RecordingLoadingWindow>(loadingSteps);
  };
  service::ServiceFolders folders{"/opt/pv37/", home.DataFolder()};
  service = std::make_unique<service::CHidWnd>(folders, std::move(seams));
  // A failed ASSERT here only returns from StartService; the test body goes on.
  ASSERT_TRUE(service->CreateServiceWindow());
  testsupport::PumpUntilIdle();
}

std::vector<Report> ServiceFixture::Reports() const {
  std::vector<Report> reports;
  for (const tarnwick::LoggedReport& entry : keyboard.Log()) reports.push_back(entry.bytes);
  return reports;
}

int ServiceFixture::CountReports(const Report& report) const {
  const std::vector<Report> reports = Reports();
  return static_cast<int>(std::count(reports.begin(), reports.end(), report));
}

void ServiceFixture::WriteProfile(int slot, const std::function<void(store::ProfileBlock&)>& edit) {
  auto block = std::make_unique<store::ProfileBlock>();
  store::ResetProfile(*block);
  edit(*block);
  // Slot 0 gives u'1', hence "Profile 1". Only one character is added, so this works for slots 0
  // to 8.
  const std::u16string name = u"Profile " + std::u16string(1, static_cast<char16_t>(u'1' + slot));
  ASSERT_TRUE(store::SaveProfile(*block, home.DataFolder(), name));
}

void ServiceFixture::WriteSetting(std::u16string_view key, int value) {
  ASSERT_TRUE(
      store::IniFile(store::ConfigPath(home.DataFolder())).WriteInt(u"Setting", key, value));
}

std::u16string ServiceFixture::ReadSetting(std::u16string_view key) {
  return store::IniFile(store::ConfigPath(home.DataFolder()))
      .ReadString(u"Setting", key, u"<missing>");
}

void ServiceFixture::Post(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  ASSERT_TRUE(platform::PostToWindow(service->Handle(), message, wParam, lParam));
  testsupport::PumpUntilIdle();
}

void ServiceFixture::BroadcastSync(int type, int value) {
  // Sent to every top-level window, so the host and the service itself both get it. The post
  // result is not checked.
  platform::PostToWindow(platform::kBroadcast, service->SyncMessage(),
                         static_cast<platform::WParam>(type), value);
  testsupport::PumpUntilIdle();
}

}  // namespace service_test
