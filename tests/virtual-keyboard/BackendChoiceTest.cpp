/*
 * Checks that the HID library's environment setting selects the virtual backend and reaches a
 * VirtualKeyboardServer on its own thread. The server listens on the socket path the library
 * derives under a private XDG_RUNTIME_DIR. ServingThread runs it, and a recording window collects
 * the library's device notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/hid/Tarnwick.h"
#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualLink.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedHidBackend.h"
#include "tests/support/TempFolder.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

namespace virtual_keyboard {

using tarnwick::VirtualKeyboard;
namespace {

// Every message from this number up that the window receives counts as a notification.
constexpr std::uint32_t kNotifyMessage = 1282;

// Stops the server and joins its thread however the test ends, so a failed assertion never
// leaves a joinable thread behind.
class ServingThread {
 public:
  // m_server is declared before m_thread, so the reference is bound before the thread calls Run.
  explicit ServingThread(VirtualKeyboardServer& server)
      : m_server(server), m_thread([&server] { server.Run(); }) {}
  // Stop comes first so that Run returns; otherwise join would wait forever.
  ~ServingThread() {
    m_server.Stop();
    m_thread.join();
  }

 private:
  VirtualKeyboardServer& m_server;
  std::thread m_thread;
};

// The backend is chosen by the library's own environment variable; with "virtual" it reaches
// the running virtual keyboard program.
TEST(BackendChoice, VirtualSettingReachesTheRunningProgram) {
  testsupport::TempFolder runtime;
  testsupport::ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", runtime.Path());
  environment.Set("PV37_HID_BACKEND", "virtual");
  // An empty factory is installed for the library's usual choice, and the previous factory comes
  // back when the test ends.
  testsupport::ScopedHidBackend usualChoice({});

  VirtualKeyboard keyboard;
  keyboard.Plug();
  VirtualKeyboardServer server(keyboard);
  std::string error;
  ASSERT_TRUE(server.Listen(tarnwick::VirtualKeyboardSocketPath(), error)) << error;
  ServingThread serving(server);

  testsupport::RecordingWindow window;
  ASSERT_TRUE(window.CreateUntitled());
  tarnwick::SetDeviceFilter(tarnwick::DeviceFilter{});
  ASSERT_NE(tarnwick::Open(window.Handle(), kNotifyMessage), 0);
  // Waits for four notifications, one per usage page compared below.
  EXPECT_TRUE(
      testsupport::PumpUntil([&] { return window.DeliveriesFrom(kNotifyMessage).size() >= 4; }));
  std::vector<std::uint16_t> pages;
  for (const testsupport::Delivery& notification : window.DeliveriesFrom(kNotifyMessage)) {
    tarnwick::_DEVICE_STATE record;
    // Notifications that fail to decode are skipped, so `pages` holds only device records, in
    // arrival order.
    if (tarnwick::ReadNotification(notification.lParam, record)) pages.push_back(record.usagePage);
  }
  EXPECT_EQ(pages, (std::vector<std::uint16_t>{0xFF01, 0xFF02, 0xFF03, 0xFF04}));
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  EXPECT_EQ(tarnwick::WriteReport(1, refresh), 1);
  EXPECT_EQ(keyboard.State().refreshCount, 1u) << "the write reached the program's keyboard";
  tarnwick::Close();
}

}  // namespace
}  // namespace virtual_keyboard
