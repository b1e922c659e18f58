/*
 * Tests VirtualKeyboard, which stands in for the keyboard as four HID interfaces announced to an
 * attached listener. Output reports are handed to Receive with an interface's device id. The
 * command interface decodes single reports into the keyboard's state. The key-map and macro
 * interfaces assemble chunked uploads that a header command on the command interface must open
 * first. Every received report, decoded or not, goes into a fixed-size log ring with ever-growing
 * sequence numbers. PressKey and the other event methods send input reports to the listener on the
 * events interface.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/hid/VirtualKeyboard.h"

namespace tarnwick {
namespace {

using Report = std::array<std::uint8_t, 8>;

// The device ids Plug gives the four interfaces, in the order they are announced and later closed
// (1, 2, 3, 4).
constexpr std::uint32_t kCommandId = 1;
constexpr std::uint32_t kKeyMapId = 2;
constexpr std::uint32_t kMacroId = 3;
constexpr std::uint32_t kEventsId = 4;

// Accepts every interface and keeps each callback's arguments, so tests can compare the exact
// sequence of opens, closes and input reports.
class RecordingListener : public HidBackendListener {
 public:
  bool Wants(const HidInterfaceInfo&) override { return true; }
  void InterfaceOpened(const HidInterfaceInfo& info) override { opened.push_back(info); }
  void InterfaceClosed(std::uint32_t deviceId) override { closed.push_back(deviceId); }
  void InputReport(std::uint32_t deviceId, std::span<const std::uint8_t> report) override {
    inputs.push_back({deviceId, std::vector<std::uint8_t>(report.begin(), report.end())});
  }
  std::vector<HidInterfaceInfo> opened;
  std::vector<std::uint32_t> closed;
  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> inputs;
};

class VirtualKeyboardTest : public ::testing::Test {
 protected:
  // Attach must come before Plug for the listener to receive the four InterfaceOpened calls that
  // the first test counts.
  void SetUp() override {
    keyboard.Attach(&listener);
    keyboard.Plug();
  }
  WriteResult Send(std::uint32_t id, const Report& report) { return keyboard.Receive(id, report); }
  // Sends chunks numbered 1 to count in byte 1, each carrying six payload bytes that continue from
  // the previous chunk. With firstByte 0, chunk 3 carries 12 to 17 and 20 chunks carry bytes 0 to
  // 119; the sums wrap at 256 through the uint8_t casts.
  void SendChunks(std::uint32_t id, std::uint8_t reportId, std::size_t count,
                  std::uint8_t firstByte) {
    for (std::size_t n = 1; n <= count; ++n) {
      const std::uint8_t b = static_cast<std::uint8_t>(firstByte + 6 * (n - 1));
      Send(id, {reportId, static_cast<std::uint8_t>(n), b, std::uint8_t(b + 1), std::uint8_t(b + 2),
                std::uint8_t(b + 3), std::uint8_t(b + 4), std::uint8_t(b + 5)});
    }
  }

  VirtualKeyboard keyboard;
  RecordingListener listener;
};

TEST_F(VirtualKeyboardTest, PlugAndUnplugAnnounceTheFourInterfaces) {
  ASSERT_EQ(listener.opened.size(), 4u);
  const std::uint16_t pages[] = {0xFF01, 0xFF02, 0xFF03, 0xFF04};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(listener.opened[i].vendorId, 0x1EA7);
    EXPECT_EQ(listener.opened[i].productId, 0x0077);
    EXPECT_EQ(listener.opened[i].usagePage, pages[i]);
    EXPECT_EQ(listener.opened[i].usage, i + 2);
    EXPECT_EQ(listener.opened[i].firmwareVersion, kVirtualFirmwareVersion);
  }
  // A second Plug must not announce the interfaces again.
  keyboard.Plug();
  EXPECT_EQ(listener.opened.size(), 4u) << "plugging a plugged keyboard changes nothing";
  keyboard.Unplug();
  EXPECT_EQ(listener.closed, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  // After Unplug, Receive reports kDeviceGone, and the report is neither logged nor decoded.
  EXPECT_EQ(Send(kCommandId, {0x0A, 0x03, 0x01}), WriteResult::kDeviceGone);
  EXPECT_TRUE(keyboard.Log().empty()) << "an unplugged keyboard receives nothing";
  EXPECT_FALSE(keyboard.PressKey(1, true));
  EXPECT_TRUE(listener.inputs.empty());
}

TEST_F(VirtualKeyboardTest, KeepsSingleReportCommands) {
  EXPECT_EQ(Send(kCommandId, {0x0A, 0x90, 0x01}), WriteResult::kWritten);
  EXPECT_EQ(Send(kCommandId, {0x0A, 0x03, 0x01}), WriteResult::kWritten);
  // Report 0x0A is a command: byte 1 selects it and the rest are arguments. Here 0x90 sets
  // sleepEnabled from 0x01, 0x03 counts one refresh, and 0x0A carries effect 9, brightness 4,
  // speed 2 and colour option 6.
  EXPECT_EQ(Send(kCommandId, {0x0A, 0x0A, 0x09, 0x04, 0x02, 0x06}), WriteResult::kWritten);
  const VirtualKeyboardState state = keyboard.State();
  EXPECT_EQ(state.sleepEnabled, 1);
  EXPECT_EQ(state.refreshCount, 1u);
  ASSERT_TRUE(state.lighting);
  EXPECT_EQ(state.lighting->effectCode, 9);
  EXPECT_EQ(state.lighting->brightness, 4);
  EXPECT_EQ(state.lighting->speed, 2);
  EXPECT_EQ(state.lighting->colorOption, 6);
}

TEST_F(VirtualKeyboardTest, AssemblesKeyMapAndMacroUploads) {
  Send(kCommandId, {0x0A, 0x04, 0x01});
  SendChunks(kKeyMapId, 0x0B, 20, 0);
  // Command 0x05 opens a macro upload; its position byte 0x0E is 14, which the keyboard stores at
  // 14 - 1 = 13.
  Send(kCommandId, {0x0A, 0x05, 0x01, 0x0E, 0x01});
  SendChunks(kMacroId, 0x0C, 41, 100);
  const VirtualKeyboardState state = keyboard.State();
  ASSERT_TRUE(state.keyMap);
  for (std::size_t i = 0; i < kKeyMapBytes; ++i) EXPECT_EQ((*state.keyMap)[i], i);
  ASSERT_EQ(state.macros.count(13), 1u) << "position is sent counted from 1";
  for (std::size_t i = 0; i < kMacroBlockBytes; ++i) {
    EXPECT_EQ(state.macros.at(13)[i], static_cast<std::uint8_t>(100 + i));
  }
  // All reports are logged: 1 header + 20 key-map chunks + 1 header + 41 macro chunks = 63.
  EXPECT_EQ(keyboard.Log().size(), 63u);
}

TEST_F(VirtualKeyboardTest, TornOrMisdirectedUploadsAreDropped) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, Report>> reports;
  } cases[] = {
      {"chunk without header", {{kKeyMapId, {0x0B, 1}}}},
      {"chunk out of sequence", {{kCommandId, {0x0A, 0x04, 0x01}}, {kKeyMapId, {0x0B, 2}}}},
      {"key map chunk on the macro interface",
       {{kCommandId, {0x0A, 0x04, 0x01}}, {kMacroId, {0x0B, 1}}}},
      {"command on the key-map interface", {{kKeyMapId, {0x0A, 0x90, 0x01}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh keyboard for each case, so no upload state carries over between cases; no listener
    // is attached because none is read.
    VirtualKeyboard fresh;
    fresh.Plug();
    for (const auto& [id, report] : c.reports) fresh.Receive(id, report);
    // Whatever followed, a torn upload never completes.
    for (std::uint8_t n = 2; n <= 20; ++n) fresh.Receive(kKeyMapId, Report{0x0B, n});
    const VirtualKeyboardState state = fresh.State();
    EXPECT_FALSE(state.keyMap);
    EXPECT_FALSE(state.sleepEnabled);
    // Dropped reports are still logged: the case's own reports plus the 19 trailing chunks
    // numbered 2 to 20.
    EXPECT_EQ(fresh.Log().size(), c.reports.size() + 19);
  }
}

TEST_F(VirtualKeyboardTest, LogsEveryReportWithItsInterfaceAndTime) {
  Send(kCommandId, {0x0A, 0x03, 0x01});
  // An id that names no interface fails but is still logged, with usage page 0.
  EXPECT_EQ(keyboard.Receive(99, Report{0x0A, 0x03, 0x01}), WriteResult::kFailed);
  const std::uint8_t shortReport[] = {0x0A, 0x03};
  // A report shorter than the three bytes a command needs fails and is logged with its real length
  // of 2.
  EXPECT_EQ(keyboard.Receive(kCommandId, shortReport), WriteResult::kFailed);
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].usagePage, 0xFF01);
  EXPECT_EQ(log[0].bytes, (Report{0x0A, 0x03, 0x01}));
  EXPECT_EQ(log[1].usagePage, 0) << "unknown device ID";
  EXPECT_EQ(log[2].length, 2u);
  EXPECT_GT(log[0].timeNs, 0u);
  EXPECT_LE(log[0].timeNs, log[1].timeNs);
  EXPECT_EQ(keyboard.State().refreshCount, 1u) << "a short report is not decoded";
  keyboard.ClearLog();
  EXPECT_TRUE(keyboard.Log().empty());
}

TEST_F(VirtualKeyboardTest, LogKeepsTheLastReportsAndReadsInParts) {
  // Ten more reports than the ring holds, so the first ten (sequence 0 to 9) are pushed out.
  const std::size_t sent = kLogCapacity + 10;
  for (std::size_t i = 0; i < sent; ++i) {
    Send(kCommandId, {0x0A, 0x03, 0x01, static_cast<std::uint8_t>(i)});
  }
  // LogEnd is the sequence number the next report will get, so after sending sent reports from 0
  // it equals sent.
  EXPECT_EQ(keyboard.LogEnd(), sent);
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), kLogCapacity) << "the log is a ring of a fixed size";
  EXPECT_EQ(log.front().sequence, 10u) << "the oldest reports went first";
  EXPECT_EQ(log.front().bytes[3], 10);
  EXPECT_EQ(log.back().sequence, sent - 1);

  struct Case {
    std::uint64_t from;
    std::size_t maxCount;
    std::size_t count;
    std::uint64_t first;
  } cases[] = {
      {0, 5, 5, 10},                // let go already: starts at the oldest kept
      {100, 3, 3, 100},             // from the middle
      {sent - 2, 10, 2, sent - 2},  // up to the end
      {sent, 10, 0, 0},             // nothing yet
      {sent + 50, 10, 0, 0},        // past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // LogFrom starts at the oldest kept report when from has already left the ring. It returns
    // nothing when from is at or past LogEnd, and otherwise returns up to maxCount consecutive
    // reports.
    const auto part = keyboard.LogFrom(c.from, c.maxCount);
    ASSERT_EQ(part.size(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(part.front().sequence, c.first);
    }
    for (std::size_t i = 1; i < part.size(); ++i) {
      EXPECT_EQ(part[i].sequence, part[i - 1].sequence + 1);
    }
  }
  keyboard.ClearLog();
  Send(kCommandId, {0x0A, 0x03, 0x01});
  ASSERT_EQ(keyboard.Log().size(), 1u);
  EXPECT_EQ(keyboard.Log().front().sequence, sent) << "numbers go on after a clear";
}

TEST_F(VirtualKeyboardTest, SendsTheInputReportsOfARealKeyboard) {
  Send(kCommandId, {0x0A, 0x04, 0x01});
  SendChunks(kKeyMapId, 0x0B, 20, 0);  // position p holds byte p
  using Bytes = std::vector<std::uint8_t>;
  // The input report for a key carries that key's byte from the uploaded key map, which is why the
  // key map is uploaded first.
  EXPECT_TRUE(keyboard.PressKey(15, true));
  EXPECT_TRUE(keyboard.PressKey(15, false));
  EXPECT_TRUE(keyboard.SwitchProfile(2));
  EXPECT_TRUE(keyboard.ChangeEffect(5));
  EXPECT_TRUE(keyboard.ChangeColorMode(1));
  EXPECT_TRUE(keyboard.ChangeBrightness(3));
  const std::vector<Bytes> expected = {
      {0x08, 15, 1, 15, 0, 0, 0, 0, 0},         // key 15 pressed, its key-map byte
      {0x08, 15, 0, 15, 0, 0, 0, 0, 0},         // released
      {0x08, 0xDA, 1, 2, 0, 0, 0, 0, 0},        // slot changed to 2
      {0x04, 0xE1, 0x08, 5, 0, 0, 0, 0, 0},     // effect 5
      {0x05, 0x02, 0x0C, 1, 0, 0, 0, 0, 0},     // colour mode 1
      {0x05, 0x00, 0x01, 0x07, 3, 0, 0, 0, 0},  // brightness 3
  };
  ASSERT_EQ(listener.inputs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Every event input report, keys and profile or lighting changes alike, goes out on the events
    // interface.
    EXPECT_EQ(listener.inputs[i].first, kEventsId);
    EXPECT_EQ(listener.inputs[i].second, expected[i]) << "report " << i;
  }
}

}  // namespace
}  // namespace tarnwick
