/*
 * Tests the HID library against a virtual keyboard installed by a scoped test backend. Device
 * filters decide which interfaces are announced to a window. Notification records must stay valid
 * after Close, input reports reach the callback padded with zeros, and writes go only to open
 * interfaces. The fixture clears the callback, closes the library and resets the filter after each
 * test, so no state leaks into the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/hid/Tarnwick.h"
#include "platform/hid/VirtualKeyboard.h"
#include "tests/support/Pump.h"
#include "tests/support/ScopedHidBackend.h"

namespace tarnwick {
namespace {

constexpr std::uint32_t kNotifyMessage = 1282;

// Keeps the records the library's notifications point to.
class NotifiedWindow : public platform::Window {
 public:
  NotifiedWindow() { Create(u"", platform::Rect{0, 0, 1, 1}); }
  ~NotifiedWindow() override { Destroy(); }
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    if (message == kNotifyMessage) {
      EXPECT_EQ(wParam, 1u);
      // Keeps the pointer rather than a copy, so tests can check that records outlive Close and
      // that equal records are the same object.
      records.push_back(reinterpret_cast<const _DEVICE_STATE*>(lParam));
    }
    return Window::OnMessage(message, wParam, lParam);
  }
  std::vector<const _DEVICE_STATE*> records;
};

struct Delivered {
  int reportId;
  std::vector<std::uint8_t> firstNine;
  int length;
};
// Global because the input callback is a plain function pointer with no context argument.
std::vector<Delivered> g_delivered;
void Collect(int reportId, const std::uint8_t* report, int length) {
  // Always copies nine bytes, so the padding test relies on the library passing at least nine
  // readable bytes even for a 2-byte report.
  g_delivered.push_back({reportId, std::vector<std::uint8_t>(report, report + 9), length});
}

class HidLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { g_delivered.clear(); }
  void TearDown() override {
    SetInputCallback(nullptr);
    Close();
    SetDeviceFilter(DeviceFilter{});
  }

  testsupport::ScopedVirtualKeyboard virtualKeyboard;
  // Members are initialised in declaration order, so virtualKeyboard exists before this reference
  // binds into it.
  VirtualKeyboard& keyboard = virtualKeyboard.keyboard;
  NotifiedWindow window;
};

TEST_F(HidLibraryTest, AnnouncesOnlyWhatTheFilterAccepts) {
  struct Case {
    const char* name;
    DeviceFilter filter;
    std::vector<std::uint16_t> pages;
  } cases[] = {
      {"no filter", DeviceFilter{}, {0xFF01, 0xFF02, 0xFF03, 0xFF04}},
      {"two entries",
       DeviceFilter{0x1EA7, 0x0077, 2, {{3, 0xFF02}, {5, 0xFF04}}},
       {0xFF02, 0xFF04}},
      {"other product", DeviceFilter{0x1EA7, 0x0078, 1, {{2, 0xFF01}}}, {}},
  };
  // Each case opens and closes the library afresh with its own filter. The other-product filter
  // announces nothing, and the write then finds no interface.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.records.clear();
    SetDeviceFilter(c.filter);
    ASSERT_NE(Open(window.Handle(), kNotifyMessage), 0);
    testsupport::PumpUntilIdle();
    std::vector<std::uint16_t> pages;
    for (const _DEVICE_STATE* record : window.records) {
      EXPECT_EQ(record->event, kInterfaceOpened);
      pages.push_back(record->usagePage);
    }
    EXPECT_EQ(pages, c.pages);
    const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
    // Only the unfiltered case takes the write; both filtered cases expect 0.
    EXPECT_EQ(WriteReport(1, refresh), c.pages.size() == 4 ? 1 : 0)
        << "only open interfaces take writes";
    Close();
  }
}

TEST_F(HidLibraryTest, NotificationRecordsOutliveTheirMessages) {
  ASSERT_NE(Open(window.Handle(), kNotifyMessage), 0);
  keyboard.Unplug();
  keyboard.Plug();
  Close();  // messages fetched after the close still point at valid records
  testsupport::PumpUntilIdle();
  // 12 = 4 interfaces opened at Open + 4 closed at Unplug + 4 opened again at Plug.
  ASSERT_EQ(window.records.size(), 12u);
  // Records 0 and 8 are the first interface opened twice, so they share one pointer.
  EXPECT_EQ(window.records[0], window.records[8]) << "the same record content is handed out once";
  EXPECT_EQ(window.records[4]->event, kInterfaceClosed);
  EXPECT_EQ(window.records[4]->deviceId, 1u);
  EXPECT_EQ(window.records[7]->usage, 5);
  EXPECT_EQ(window.records[7]->usagePage, 0xFF04);
}

TEST_F(HidLibraryTest, InputReportsArePaddedAndStopAtClose) {
  SetInputCallback(&Collect);
  ASSERT_NE(Open(window.Handle(), kNotifyMessage), 0);
  const std::uint8_t shortReport[] = {0x08, 0x0F};
  keyboard.SendInputReport(shortReport);
  keyboard.ChangeBrightness(3);
  // Checked without pumping, so both reports are delivered to the callback before these calls
  // return.
  ASSERT_EQ(g_delivered.size(), 2u);
  EXPECT_EQ(g_delivered[0].reportId, 8);
  EXPECT_EQ(g_delivered[0].length, 2);
  // The 2-byte report keeps its true length, and the remaining bytes up to nine read as zero.
  EXPECT_EQ(g_delivered[0].firstNine, (std::vector<std::uint8_t>{0x08, 0x0F, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g_delivered[1].firstNine,
            (std::vector<std::uint8_t>{0x05, 0x00, 0x01, 0x07, 3, 0, 0, 0, 0}));
  Close();
  keyboard.ChangeBrightness(2);
  // After Close, a new report is not delivered, and WriteReport and FirmwareVersion both return 0.
  EXPECT_EQ(g_delivered.size(), 2u);
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  EXPECT_EQ(WriteReport(1, refresh), 0);
  EXPECT_EQ(FirmwareVersion(), 0);
}

TEST_F(HidLibraryTest, WritesReachOnlyOpenInterfaces) {
  ASSERT_NE(Open(window.Handle(), kNotifyMessage), 0);
  EXPECT_EQ(FirmwareVersion(), kVirtualFirmwareVersion);
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  // Report ids 0 and 77 are refused, as is an empty report.
  EXPECT_EQ(WriteReport(0, refresh), 0);
  EXPECT_EQ(WriteReport(77, refresh), 0);
  EXPECT_EQ(WriteReport(1, {}), 0);
  EXPECT_EQ(WriteReport(1, refresh), 1);
  keyboard.Unplug();
  EXPECT_EQ(WriteReport(1, refresh), 0);
  // Only the single successful write reached the keyboard's log.
  EXPECT_EQ(keyboard.Log().size(), 1u);
}

}  // namespace
}  // namespace tarnwick
