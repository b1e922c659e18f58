/*
 * Tests the tray program and its window against a private session bus. Each TrayProgramTest starts
 * dbus-daemon and points DBUS_SESSION_BUS_ADDRESS at it. It then claims the StatusNotifierWatcher
 * name with a one-method vtable, so the tray's registration lands in m_registered. While they
 * wait, tests serve that bus, read the item's ToolTip property, post plug messages to the tray
 * window and call its menu's Event method. The second test builds the window in-process with a bus
 * address that cannot connect.
 */
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/Pump.h"
#include "tests/support/ScopedEnvironment.h"
#include "tray/CNotchletWnd.h"

namespace {

using service_test::StagedProgram;

constexpr int kWaitMs = 10000;

// A private session bus with a stand-in for the desktop's StatusNotifierWatcher, which keeps
// the names of the items that register.
class TrayProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The daemon must be running first, because sd_bus_open_user reads the address StartBus sets.
    ASSERT_TRUE(StartBus());
    ASSERT_GE(sd_bus_open_user(&m_bus), 0);
    ASSERT_GE(sd_bus_add_object_vtable(m_bus, nullptr, "/StatusNotifierWatcher",
                                       "org.kde.StatusNotifierWatcher", kWatcherVtable, this),
              0);
    ASSERT_GE(sd_bus_request_name(m_bus, "org.kde.StatusNotifierWatcher", 0), 0);
  }
  void TearDown() override {
    // Flush sends anything still queued before the connection is closed and freed.
    if (m_bus) sd_bus_flush_close_unref(m_bus);
  }

  bool StartBus() {
    m_daemon = std::make_unique<StagedProgram>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf", "--print-address=1",
        "--nofork"});
    // --print-address=1 makes the daemon write its address as the first stdout line. No line means
    // it did not start.
    const std::optional<std::string> address = m_daemon->ReadLine();
    if (!address) return false;
    m_environment.Set("DBUS_SESSION_BUS_ADDRESS", *address);
    return true;
  }

  // Serves the bus until `done` holds; false after the time-out.
  bool ServeUntil(const std::function<bool()>& done) {
    // The deadline is taken once, so the whole wait is bounded by kWaitMs whatever done() costs.
    const std::uint64_t deadline = platform::MonotonicMs() + kWaitMs;
    while (!done()) {
      if (platform::MonotonicMs() >= deadline) return false;
      // A positive result means something was handled, so done() is checked again at once. Only an
      // idle bus blocks in sd_bus_wait, for at most 100000 microseconds (100 ms).
      if (sd_bus_process(m_bus, nullptr) > 0) continue;
      sd_bus_wait(m_bus, 100000);
    }
    return true;
  }

  // Returns the body field of the ToolTip struct (icon name, pixmap array, title, body). Any
  // failure yields an empty string, which then fails the comparison.
  std::string ToolTipText() {
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::string text;
    if (sd_bus_get_property(m_bus, m_registered.c_str(), "/StatusNotifierItem",
                            "org.kde.StatusNotifierItem", "ToolTip", &error, &reply,
                            "(sa(iiay)ss)") >= 0) {
      const char* icon = nullptr;
      const char* title = nullptr;
      const char* body = nullptr;
      if (sd_bus_message_enter_container(reply, 'r', "sa(iiay)ss") >= 0 &&
          sd_bus_message_read(reply, "s", &icon) >= 0 &&
          sd_bus_message_skip(reply, "a(iiay)") >= 0 &&
          sd_bus_message_read(reply, "ss", &title, &body) >= 0) {
        text = body;
      }
    }
    // Both are released on every path. Freeing an unset error and unreferencing a null reply are
    // allowed.
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return text;
  }

  // The watcher's one method stores the sender-given service name so tests can address the item,
  // then replies with no values.
  static int Register(sd_bus_message* message, void* userdata, sd_bus_error*) {
    const char* name = nullptr;
    sd_bus_message_read(message, "s", &name);
    static_cast<TrayProgramTest*>(userdata)->m_registered = name ? name : "";
    return sd_bus_reply_method_return(message, "");
  }
  static constexpr sd_bus_vtable kWatcherVtable[] = {
      SD_BUS_VTABLE_START(0), SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", Register, 0),
      SD_BUS_VTABLE_END};

  service_test::TempHome m_home;
  testsupport::ScopedEnvironment m_environment;
  std::unique_ptr<StagedProgram> m_daemon;
  sd_bus* m_bus = nullptr;
  std::string m_registered;
};

TEST_F(TrayProgramTest, IconFollowsThePublishedValuesAndItsMenuQuits) {
  StagedProgram tray({"pv37-notchlet"});
  ASSERT_TRUE(ServeUntil([&] { return !m_registered.empty(); })) << "no item registered";
  EXPECT_EQ(ToolTipText(), "Keyboard not connected");

  // The service publishes the keyboard, then tells the tray.
  const auto key = platform::RegistryKey::Open(protocol::kRegistryKeyName);
  ASSERT_TRUE(key.has_value());
  key->SetString(protocol::kFirmwareVersionValue, u"0105");
  key->SetNumber(protocol::kDevicePlugValue, 1);
  const platform::WindowHandle window = platform::FindTopLevelWindow(protocol::kTrayWindowTitle);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(platform::PostToWindow(window, protocol::kMsgDevicePlug, 0, 0));
  // Serving the bus also answers the tray's own traffic. The tooltip is read again each round
  // until it shows the firmware.
  EXPECT_TRUE(ServeUntil([&] { return ToolTipText() == "Keyboard connected, firmware 0105"; }))
      << ToolTipText();

  // A second tray program sees the first and ends at once.
  EXPECT_EQ(service_test::RunStaged({"pv37-notchlet"}).status, 0);

  sd_bus_error error = SD_BUS_ERROR_NULL;
  // A "clicked" event for menu entry 3, carrying an empty string and time 0. The test expects this
  // click to end the tray program.
  ASSERT_GE(sd_bus_call_method(m_bus, m_registered.c_str(), "/MenuBar", "com.canonical.dbusmenu",
                               "Event", &error, nullptr, "isvu", 3, "clicked", "s", "", 0u),
            0)
      << error.message;
  sd_bus_error_free(&error);
  EXPECT_EQ(tray.Wait(), 0) << "Quit ends the tray program";
}

TEST(TrayWindowTest, RunsQuietlyWithoutASessionBusAndFollowsThePlug) {
  service_test::TempHome home;
  testsupport::ScopedEnvironment environment;
  // The address names a path that does not exist, so the window has to run without any bus.
  environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  tray::CNotchletWnd window("/nonexistent/");
  ASSERT_TRUE(window.CreateTrayWindow());
  EXPECT_EQ(platform::FindTopLevelWindow(protocol::kTrayWindowTitle), window.Handle());
  EXPECT_EQ(window.Item().StatusText(), "Keyboard not connected");
  EXPECT_FALSE(window.Item().GetActions().openSettings) << "no settings program beside it";
  const auto key = platform::RegistryKey::Open(protocol::kRegistryKeyName);
  ASSERT_TRUE(key.has_value());
  key->SetNumber(protocol::kDevicePlugValue, 1);
  // A blank firmware string should give the plain connected text, with no firmware part.
  key->SetString(protocol::kFirmwareVersionValue, u" ");
  platform::PostToWindow(window.Handle(), protocol::kMsgDevicePlug, 0, 0);
  // Draining the queue runs the window's plug handler before the status is read.
  testsupport::PumpUntilIdle();
  EXPECT_EQ(window.Item().StatusText(), "Keyboard connected");
}

}  // namespace
