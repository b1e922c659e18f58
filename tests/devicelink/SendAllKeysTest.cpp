/*
 * Checks SendAllKeys end to end, running through the driver onto the in-process virtual keyboard.
 * It inspects each logged report's bytes and usage page, when the progress callback fires, and the
 * key map and macro blocks the keyboard ends up holding. The uploads seen here send macro blocks
 * first and then one command report followed by 20 key map chunks. KeyMapFor and MacroBlockFor are
 * also tested directly. A separate test uses the real pacer and measures the gaps between reports.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "devicelink/ProfilePayloads.h"
#include "devicelink/SendAllKeys.h"
#include "model/FunctionCodes.h"
#include "platform/hid/VirtualKeyboard.h"
#include "tests/devicelink/DriverTestSupport.h"

namespace devicelink {

namespace {

// Each logged report is sent on one of these three usage pages: commands, key map chunks, or macro
// chunks.
constexpr std::uint16_t kCommandPage = 0xFF01;
constexpr std::uint16_t kKeyMapPage = 0xFF02;
constexpr std::uint16_t kMacroPage = 0xFF03;

class SendAllKeysTest : public DriverOnVirtualKeyboardTest {
 protected:
  // The base class first opens the driver and clears the window log. A fresh value-initialised
  // profile then starts every test with no assigned keys.
  void SetUp() override {
    DriverOnVirtualKeyboardTest::SetUp();
    profile = std::make_unique<store::ProfileBlock>();
  }

  // Sets a button's kind and code and returns the button, so a test can fill in its repeat and
  // events too.
  model::ButtonInfo& Key(int index, std::uint8_t kind, std::int32_t code) {
    model::ButtonInfo& button = profile->buttonInfo[index];
    button.kind = kind;
    button.code = code;
    return button;
  }
  // Each progress call records the percent and how many reports had been logged at that moment.
  // This shows where in the report sequence progress is reported.
  void Upload() {
    SendAllKeys(*driver, *profile, [this](int percent) {
      progress.push_back(percent);
      reportsBeforeProgress = keyboard.Log().size();
    });
  }
  // Uses EXPECT because the function returns a value. The zero fallback lets the caller's checks
  // go on and fail one by one.
  std::array<std::uint8_t, tarnwick::kKeyMapBytes> UploadedKeyMap() const {
    const auto keyMap = keyboard.State().keyMap;
    EXPECT_TRUE(keyMap.has_value());
    return keyMap.value_or(std::array<std::uint8_t, tarnwick::kKeyMapBytes>{});
  }

  std::unique_ptr<store::ProfileBlock> profile;
  std::vector<int> progress;
  std::size_t reportsBeforeProgress = 0;
};

// An empty profile gives 1 command report and 20 chunks numbered 1 to 20 in byte 1, 21 reports in
// all. Progress 90 arrives before any report is sent. The cells show default usages, and positions
// 40, 70 and 119 hold 0.
TEST_F(SendAllKeysTest, ProfileWithoutMacrosSendsTheKeyMapOnly) {
  Upload();
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), 21u);
  EXPECT_EQ(log[0].bytes, (Report{0x0A, 0x04, 0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(log[0].usagePage, kCommandPage);
  for (std::size_t n = 1; n <= 20; ++n) {
    EXPECT_EQ(log[n].bytes[0], 0x0B);
    EXPECT_EQ(log[n].bytes[1], n);
    EXPECT_EQ(log[n].usagePage, kKeyMapPage);
  }
  EXPECT_EQ(progress, std::vector<int>{90});
  EXPECT_EQ(reportsBeforeProgress, 0u);
  const auto keyMap = UploadedKeyMap();
  struct Cell {
    int position;
    std::uint8_t usage;
  } cells[] = {{0, 0x29},  {13, 0x2A}, {28, 0x39}, {40, 0}, {41, 0x28},
               {61, 0x2C}, {69, 0xAC}, {70, 0},    {119, 0}};
  for (const Cell& cell : cells)
    EXPECT_EQ(keyMap[cell.position], cell.usage) << "position " << cell.position;
}

// One macro costs 42 reports: a command and 41 chunks. The 21 key map reports follow. Repeat
// 0x0102 is sent high byte first, and then 3-byte events follow. The second event, 00 0A 04, is
// split across chunks 1 and 2. Progress lands after the 42 macro reports, and the key's map byte
// becomes 0xCD.
TEST_F(SendAllKeysTest, MacroOnKeyThirteenGoesFirstWithItsRepeat) {
  model::ButtonInfo& key = Key(13, model::kKindAssigned, model::kCodeMacro);
  key.repeat = 0x0102;
  key.eventCount = 2;
  key.events[0] = {0x80, 0x0A, 0x04};
  key.events[1] = {0x00, 0x0A, 0x04};
  key.events[2] = {0x80, 0x0A, 0x05};  // beyond eventCount: not sent
  Upload();
  const auto log = keyboard.Log();
  ASSERT_EQ(log.size(), 42u + 21u);
  EXPECT_EQ(log[0].bytes, (Report{0x0A, 0x05, 0x01, 0x0E, 0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(log[1].bytes, (Report{0x0C, 1, 0x01, 0x02, 0x80, 0x0A, 0x04, 0x00}));
  EXPECT_EQ(log[2].bytes, (Report{0x0C, 2, 0x0A, 0x04, 0x00, 0x00, 0x00, 0x00}));
  for (std::size_t n = 1; n <= 41; ++n) EXPECT_EQ(log[n].usagePage, kMacroPage);
  EXPECT_EQ(log[42].bytes, (Report{0x0A, 0x04, 0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(reportsBeforeProgress, 42u) << "progress is set between the passes";
  EXPECT_EQ(UploadedKeyMap()[13], 0xCD);
  EXPECT_EQ(keyboard.State().macros.count(13), 1u);
}

// Every listed code turns into a macro block beginning 00 01, a repeat of 1, whatever repeat the
// key holds. The three shortcut codes replace the recorded events with fixed sequences that carry
// 0x00 where the recorded events carry 0x05. The key combination keeps the recorded four events
// unchanged.
TEST_F(SendAllKeysTest, ShortcutsAndCombinationsBecomeMacrosPlayedOnce) {
  struct Case {
    std::int32_t code;
    std::vector<std::uint8_t> blockStart;
  } cases[] = {
      {model::kCodeWindowsDesktop,
       {0x00, 0x01, 0x80, 0x00, 0xE3, 0x80, 0x00, 0x07, 0x00, 0x00, 0x07, 0x00, 0x00, 0xE3}},
      {model::kCodeWindowsZoomIn,
       {0x00, 0x01, 0x80, 0x00, 0xE0, 0x80, 0x00, 0xC0, 0x00, 0x00, 0xC0, 0x00, 0x00, 0xE0}},
      {model::kCodeWindowsZoomOut,
       {0x00, 0x01, 0x80, 0x00, 0xE0, 0x80, 0x00, 0xC1, 0x00, 0x00, 0xC1, 0x00, 0x00, 0xE0}},
      {model::kCodeKeyCombination,
       {0x00, 0x01, 0x80, 0x05, 0xE0, 0x80, 0x05, 0x04, 0x00, 0x05, 0x04, 0x00, 0x05, 0xE0}},
  };
  // The profile and log are reset on each pass because all cases share one fixture and one open
  // driver.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    *profile = store::ProfileBlock{};
    keyboard.ClearLog();
    model::ButtonInfo& key = Key(20, model::kKindAssigned, c.code);
    key.repeat = 0x0505;  // only recorded macros carry a repeat
    key.eventCount = 4;
    key.events[0] = {0x80, 0x05, 0xE0};
    key.events[1] = {0x80, 0x05, 0x04};
    key.events[2] = {0x00, 0x05, 0x04};
    key.events[3] = {0x00, 0x05, 0xE0};
    Upload();
    const auto macros = keyboard.State().macros;
    ASSERT_EQ(macros.count(20), 1u);
    const auto& block = macros.at(20);
    // Bytes past the expected prefix must be zero, so a leftover event or repeat byte is caught
    // anywhere in the block.
    for (std::size_t i = 0; i < block.size(); ++i) {
      const std::uint8_t expected = i < c.blockStart.size() ? c.blockStart[i] : 0;
      ASSERT_EQ(block[i], expected) << "block byte " << i;
    }
    EXPECT_EQ(UploadedKeyMap()[20], 0xCD);
  }
}

// Checks KeyMapFor and MacroBlockFor directly, with no upload. Index 15's default usage is 0x14.
// Kind decides first: kind 1 gives 0 and kind 0 gives the default. Yet kind 1 with the macro code
// still yields a macro block.
TEST_F(SendAllKeysTest, KeyMapBytesFollowKindAndCode) {
  struct Case {
    const char* name;
    int index;
    std::uint8_t kind;
    std::int32_t code;
    std::uint8_t firstEventUsage;
    std::uint8_t expected;
    bool macroUploaded;
  } cases[] = {
      {"kind 1 disables whatever the code", 15, model::kKindDisabled, model::kCodeMouseLeftClick, 0,
       0x00, false},
      {"kind 1 with a macro code still uploads the macro", 15, model::kKindDisabled,
       model::kCodeMacro, 0, 0x00, true},
      {"kind 0 keeps the default usage", 15, model::kKindDefault, model::kCodeMouseLeftClick, 0,
       0x14, false},
      {"table byte", 15, model::kKindAssigned, model::kCodeMouseLeftClick, 0, 0xCE, false},
      {"code 465 takes the first event's usage", 15, model::kKindAssigned, model::kCodeSingleKey,
       0x3E, 0x3E, false},
      {"code 465 with usage 0 keeps the default", 15, model::kKindAssigned, model::kCodeSingleKey,
       0, 0x14, false},
      {"code 271 disables", 15, model::kKindAssigned, model::kCodeDisable, 0, 0x00, false},
      {"unknown code keeps the default", 15, model::kKindAssigned, 425, 0, 0x14, false},
      {"launch program", 15, model::kKindAssigned, model::kCodeLaunchProgram, 0, 0xFE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *profile = store::ProfileBlock{};
    model::ButtonInfo& key = Key(c.index, c.kind, c.code);
    key.eventCount = 2;
    key.events[0] = {0x80, 0x05, c.firstEventUsage};
    key.events[1] = {0x00, 0x05, c.firstEventUsage};
    const KeyMap keyMap = KeyMapFor(profile->buttonInfo);
    EXPECT_EQ(keyMap.keys[c.index], c.expected);
    EXPECT_EQ(MacroBlockFor(key).has_value(), c.macroUploaded);
  }
}

// Index 40 is a cell whose default map byte is 0, and indexes 80 and 90 lie beyond the map. None
// of the three produces a macro or an extra report, and position 0 keeps 0x29.
TEST_F(SendAllKeysTest, RecordsOfIndexesWithoutAKeyNeverReachEsc) {
  Key(40, model::kKindAssigned, model::kCodeMacro).eventCount = 1;  // empty cell
  Key(80, model::kKindDisabled, 0);                                 // past the matrix
  Key(90, model::kKindAssigned, model::kCodeMouseLeftClick);
  Upload();
  EXPECT_TRUE(keyboard.State().macros.empty());
  EXPECT_EQ(keyboard.Log().size(), 21u);
  EXPECT_EQ(UploadedKeyMap()[0], 0x29);
}

// An event count of 255 is held to the events the record has, so the block is still built and its
// event 79 comes from the record.
TEST_F(SendAllKeysTest, DamagedEventCountIsLimitedToTheRecord) {
  model::ButtonInfo& key = Key(1, model::kKindAssigned, model::kCodeMacro);
  key.eventCount = 255;
  for (model::MacroEvent& event : key.events) event = {0x80, 0x01, 0x04};
  const auto block = MacroBlockFor(key);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->events[79].eventCode, 0x04);
}

// Real pauses, checked only as lower bounds between consecutive reports.
TEST(CommandPauses, ReportsAreSpacedAtLeastByTheirPauses) {
  // Default-constructed driver with no recording pacer, so the driver really waits. The inner
  // scope destroys the driver before the log is read.
  testsupport::ScopedVirtualKeyboard virtualKeyboard;
  const tarnwick::VirtualKeyboard& keyboard = virtualKeyboard.keyboard;
  {
    CUSBDriver driver;
    ASSERT_TRUE(driver.OpenDevice());
    testsupport::PumpUntilIdle();
    driver.SendSleep(1);
    driver.SendRefresh();
    driver.SendKeyMap(KeyMap{});
    driver.SendLighting(1, 4, 4, 0);
    driver.SendRefresh();
  }
  const auto log = keyboard.Log();
  // 25 reports: sleep 1, refresh 1, key map 21, lighting 1 and refresh 1. This gives 24 gaps: 20
  // and 20 ms after sleep and refresh, 200 ms after the key map command, 60 ms after each of the
  // 20 chunks, and 200 ms after lighting.
  ASSERT_EQ(log.size(), 25u);
  std::vector<std::uint64_t> minimumMs = {20, 20, 200};
  minimumMs.insert(minimumMs.end(), 20, 60);  // after each chunk, the last one before lighting
  minimumMs.push_back(200);                   // after lighting
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    // Checked only as a lower bound, because scheduling can add delay but never remove a pause.
    // Milliseconds are scaled to the log's nanoseconds.
    EXPECT_GE(log[i + 1].timeNs - log[i].timeNs, minimumMs[i] * 1000000u) << "after report " << i;
  }
}

}  // namespace

}  // namespace devicelink
