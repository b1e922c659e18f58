#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualKeyboard.h"
#include "service/CHidWnd.h"
#include "store/ProfileBlock.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/ScopedHidBackend.h"

namespace service_test {

using Report = std::array<std::uint8_t, 8>;

// A service window in this process over a virtual keyboard, with every desktop seam recorded.
class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture();
  ~ServiceFixture() override;

  // Creates the service window and lets it take in the keyboard's arrival.
  void StartService();
  // The reports the keyboard received since the last ClearReports.
  std::vector<Report> Reports() const;
  void ClearReports() { keyboard.ClearLog(); }
  // Writes a slot's profile file ("Profile <slot + 1>") after `edit` changed a reset profile.
  void WriteProfile(int slot, const std::function<void(store::ProfileBlock&)>& edit);
  void WriteSetting(std::u16string_view key, int value);
  std::u16string ReadSetting(std::u16string_view key);
  void Post(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
  void BroadcastSync(int type, int value);
  int CountReports(const Report& report) const;

  TempHome home;
  tarnwick::VirtualKeyboard keyboard;
  testsupport::ScopedHidBackend backend{
      [this] { return tarnwick::MakeInProcessBackend(keyboard); }};
  RecordingPacer pacer;
  std::shared_ptr<FakeForeground::State> foreground = std::make_shared<FakeForeground::State>();
  bool withForeground = true;
  std::vector<std::string> started;
  std::vector<int> loadingSteps;
  std::unique_ptr<service::CHidWnd> service;
};

inline constexpr Report kRefresh{0x0A, 0x03, 0x01};

}  // namespace service_test
