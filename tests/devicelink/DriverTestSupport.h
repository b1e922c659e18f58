#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "devicelink/CUSBDriver.h"
#include "devicelink/ReportPacer.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedHidBackend.h"

namespace devicelink {

using Report = std::array<std::uint8_t, 8>;

// The device protocol's messages are numbered from here up; below are the window system's own.
inline constexpr std::uint32_t kFirstDeviceMessage = 1000;

// What `window` heard of the device protocol.
inline std::vector<testsupport::Delivery> DeviceMessages(
    const testsupport::RecordingWindow& window) {
  return window.DeliveriesFrom(kFirstDeviceMessage);
}

// Records the pauses asked for instead of waiting, so report contents can be checked fast.
class RecordingPacer : public ReportPacer {
 public:
  void PauseAfterWrite(std::uint32_t ms) override { pauses.push_back(ms); }
  std::vector<std::uint32_t> pauses;
};

// The driver over the HID library and a virtual keyboard in this process, opened, with a
// target window that hears the device protocol messages.
class DriverOnVirtualKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.CreateUntitled());
    driver = std::make_unique<CUSBDriver>(&pacer);
    driver->SetTargetWindow(target.Handle());
    ASSERT_TRUE(driver->OpenDevice());
    testsupport::PumpUntilIdle();
    target.received.clear();
  }
  void TearDown() override { driver.reset(); }

  std::vector<Report> LoggedBytes() const {
    std::vector<Report> bytes;
    for (const auto& entry : keyboard.Log()) bytes.push_back(entry.bytes);
    return bytes;
  }

  testsupport::ScopedVirtualKeyboard virtualKeyboard;
  tarnwick::VirtualKeyboard& keyboard = virtualKeyboard.keyboard;
  testsupport::RecordingWindow target;
  RecordingPacer pacer;
  std::unique_ptr<CUSBDriver> driver;
};

}  // namespace devicelink
