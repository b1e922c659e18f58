/*
 * Selects the library's virtual backend through PV37_HID_BACKEND and points XDG_RUNTIME_DIR at a
 * fresh temporary folder. It then runs a virtual keyboard server on its own thread. Opening the
 * library must announce four interfaces to a window, and a written report must reach the server's
 * keyboard. Afterwards the server is stopped and joined, the variables are restored and the folder
 * is removed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageIds.h"
#include "platform/hid/HidLibrary.h"
#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualKeyboardServer.h"
#include "platform/hid/VirtualLink.h"

namespace tarnwick {
namespace {

// The same number is passed to Open and matched in OnMessage.
constexpr std::uint32_t kNotifyMessage = 1282;
constexpr std::uint64_t kWatchdogTimer = 1;

// Counts the library's notifications; its watchdog timer ends a wait that would never end.
class CountingWindow : public platform::Window {
 public:
  CountingWindow() { Create(u"", platform::Rect{0, 0, 1, 1}); }
  ~CountingWindow() override { Destroy(); }
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    _DEVICE_STATE record;
    // Only notifications that ReadNotification manages to read are counted.
    if (message == kNotifyMessage && ReadNotification(lParam, record))
      pages.push_back(record.usagePage);
    return Window::OnMessage(message, wParam, lParam);
  }
  void OnTimer(std::uint64_t id) override {
    if (id == kWatchdogTimer) watchdogFired = true;
  }
  void WaitForNotifications(std::size_t count) {
    // Armed before pumping, so a library that never notifies ends the loop instead of hanging the
    // test.
    platform::StartTimer(Handle(), kWatchdogTimer, 30000);
    platform::Message message;
    // Stops at the wanted count, when the watchdog fires, or when NextMessage returns false.
    while (pages.size() < count && !watchdogFired && platform::NextMessage(message)) {
      platform::Dispatch(message);
    }
    platform::StopTimer(Handle(), kWatchdogTimer);
    EXPECT_FALSE(watchdogFired) << "watchdog: only " << pages.size() << " notifications";
  }
  std::vector<std::uint16_t> pages;
  bool watchdogFired = false;
};

// The backend is chosen by the library's own environment variable; with "virtual" it reaches
// the running virtual keyboard program.
TEST(BackendChoice, VirtualSettingReachesTheRunningProgram) {
  // mkdtemp replaces the XXXXXX in place, so folder then holds the created path.
  char folder[] = "/tmp/pv37-rt-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char* oldRuntime = getenv("XDG_RUNTIME_DIR");
  // Copied now because setenv may overwrite the string that getenv returned.
  const std::string savedRuntime = oldRuntime ? oldRuntime : "";
  setenv("XDG_RUNTIME_DIR", folder, 1);
  setenv("PV37_HID_BACKEND", "virtual", 1);

  VirtualKeyboard keyboard;
  keyboard.Plug();
  VirtualKeyboardServer server(keyboard);
  std::string error;
  // The server must be listening before Open, so the backend finds the program running.
  ASSERT_TRUE(server.Listen(VirtualKeyboardSocketPath(), error)) << error;
  std::thread serving([&] { server.Run(); });

  CountingWindow window;
  // An empty filter accepts every interface.
  SetDeviceFilter(DeviceFilter{});
  ASSERT_NE(Open(window.Handle(), kNotifyMessage), 0);
  window.WaitForNotifications(4);
  EXPECT_EQ(window.pages, (std::vector<std::uint16_t>{0xFF01, 0xFF02, 0xFF03, 0xFF04}));
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  // Report id 1 must be written to exactly one interface.
  EXPECT_EQ(WriteReport(1, refresh), 1);
  EXPECT_EQ(keyboard.State().refreshCount, 1u) << "the write reached the program's keyboard";
  Close();

  // Stop ends Run on the serving thread, which must happen before join.
  server.Stop();
  serving.join();
  unsetenv("PV37_HID_BACKEND");
  if (oldRuntime) {
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarnwick
