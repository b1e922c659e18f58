/*
 * Checks the static key code table against the two lookups built on it, UsageToVirtualKey and
 * VirtualKeyToUsage. Several tests first index the table by the first row of each usage, virtual
 * key or scan code, then check each lookup against the row that should answer it, reporting rows
 * numbered from 1. The later tests show that the active layout decides what letter keys become,
 * that fixed keys come from the table, and that a null layout leaves only the table.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/KeyCodeTable.h"
#include "platform/KeyboardLayout.h"

namespace platform {

namespace {

class KeyCodeTableTest : public ::testing::Test {
 protected:
  // The current layout is shared and the French test switches it, so each test starts again from
  // us.
  void SetUp() override { ASSERT_TRUE(SetKeyboardLayout("us")); }
};

TEST_F(KeyCodeTableTest, WholeTableRoundTripsUnderUsLayout) {
  std::map<std::uint8_t, int> firstRowOfUsage;
  std::map<std::uint8_t, int> firstRowOfKey;
  const auto table = KeyCodeTable();
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    // emplace keeps the first row of each usage; later duplicates do not overwrite it.
    firstRowOfUsage.emplace(table[i].usage, i);
    if (table[i].virtualKey != 0) firstRowOfKey.emplace(table[i].virtualKey, i);
  }
  // The mouse rows carry scan codes no keyboard has, so their usages name no key.
  const std::map<std::uint8_t, std::uint16_t> usageExceptions = {{0xF0, 0}, {0xF1, 0}, {0xF2, 0}};
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    const KeyCodeRow& row = table[i];
    // Only a usage's first row is checked here, since later rows are reached through their virtual
    // key.
    if (firstRowOfUsage[row.usage] == i) {
      const auto exception = usageExceptions.find(row.usage);
      const std::uint16_t expected =
          exception != usageExceptions.end() ? exception->second : row.virtualKey;
      EXPECT_EQ(UsageToVirtualKey(row.usage), expected) << "row " << i + 1;
    }
    if (row.virtualKey != 0 && firstRowOfKey[row.virtualKey] == i) {
      EXPECT_EQ(VirtualKeyToUsage(row.virtualKey), row.usage) << "row " << i + 1;
    }
  }
}

TEST_F(KeyCodeTableTest, EachVirtualKeyHasOneRow) {
  std::map<std::uint16_t, int> rowOfKey;
  const auto table = KeyCodeTable();
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    if (table[i].virtualKey == 0) continue;
    // On a duplicate, emplace returns the earlier entry, so the message names both rows.
    const auto [earlier, added] = rowOfKey.emplace(table[i].virtualKey, i);
    EXPECT_TRUE(added) << "rows " << earlier->second + 1 << " and " << i + 1;
  }
}

TEST_F(KeyCodeTableTest, ExtendedRowsComeAfterThePlainRowOfTheirScanCode) {
  std::map<std::uint8_t, int> plainRowOfScanCode;
  const auto table = KeyCodeTable();
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    // A plain row has no prefix; it is recorded once per scan code.
    if (table[i].scanCode != 0 && table[i].prefix == 0)
      plainRowOfScanCode.emplace(table[i].scanCode, i);
  }
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    if (table[i].prefix == 0) continue;
    const auto plain = plainRowOfScanCode.find(table[i].scanCode);
    // Extended rows whose scan code has no plain row are skipped.
    if (plain == plainRowOfScanCode.end()) continue;
    EXPECT_LT(plain->second, i) << "row " << i + 1;
  }
}

// A usage's first row answers usage lookups; a later row with the same usage is there for its
// virtual key alone.
TEST_F(KeyCodeTableTest, LaterRowsOfAUsageServeOnlyTheirVirtualKey) {
  std::map<std::uint8_t, int> firstRowOfUsage;
  const auto table = KeyCodeTable();
  int laterRows = 0;
  for (int i = 0; i < kKeyCodeRowCount; ++i) {
    const KeyCodeRow& row = table[i];
    // True for a usage's first row, which the round-trip test already covers.
    if (firstRowOfUsage.emplace(row.usage, i).second) continue;
    ++laterRows;
    EXPECT_EQ(VirtualKeyToUsage(row.virtualKey), row.usage) << "row " << i + 1;
    // Shows that the usage lookup chooses the first row instead of this one.
    EXPECT_NE(UsageToVirtualKey(row.usage), row.virtualKey) << "row " << i + 1;
  }
  // Keeps the test from passing with no later row to check.
  EXPECT_GT(laterRows, 0);
}

TEST_F(KeyCodeTableTest, SharedScanCodesPickTheExtendedRowOnlyForExtendedKeys) {
  struct Case {
    std::uint16_t virtualKey;
    std::uint8_t usage;
    const char* what;
  };
  // Each row gives a virtual key and the usage it must map to, including keys that share a scan
  // code but differ in whether the extended row is chosen; an unknown key gives 0.
  const Case cases[] = {
      {0x24, 0x4A, "Home"},
      {0x67, 0x5F, "keypad 7"},
      {0x25, 0x50, "Left arrow"},
      {0x64, 0x5C, "keypad 4"},
      {0x2E, 0x4C, "Delete"},
      {0x6E, 0x63, "keypad decimal"},
      {0x0D, 0x28, "Enter"},
      {0xA3, 0xE4, "right Ctrl"},
      {0xA2, 0xE0, "left Ctrl"},
      {0x11, 0xE0, "Ctrl"},
      {0xA5, 0xE6, "right Alt"},
      {0xA4, 0xE2, "left Alt"},
      {0x6F, 0x54, "keypad divide"},
      {0xBF, 0x38, "slash"},
      {0x5D, 0x65, "Application"},
      {0x5B, 0xE3, "left Windows"},
      {0x6A, 0x55, "keypad multiply"},
      {0x2C, 0x46, "Print Screen"},
      {0x90, 0x53, "Num Lock"},
      {0x13, 0x48, "Pause"},
      {0xF3, 0x35, "later row, key without scan code"},
      {0x00, 0x00, "no key, although row 82 (usage 0x67) carries virtual key 0"},
      {0x07, 0x00, "unknown key"},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyToUsage(c.virtualKey), c.usage) << c.what;
}

TEST_F(KeyCodeTableTest, UsagesBecomeTheKeysOfTheLayout) {
  struct Case {
    std::uint8_t usage;
    std::uint16_t virtualKey;
    const char* what;
  };
  // Keys that share a scan code must still map back to their own virtual key.
  const Case cases[] = {
      {0x4A, 0x24, "Home through the extended scan code"},
      {0x5F, 0x67, "keypad 7 keeps its own key"},
      {0x58, 0x6C, "keypad Enter keeps its own key"},
      {0x28, 0x0D, "Enter"},
      {0xE4, 0xA3, "right Ctrl"},
      {0x53, 0x90, "Num Lock"},
      {0x48, 0x13, "Pause"},
      {0x64, 0xF6, "fixed key from a later row"},
      {0x74, 0x00, "usage without a key"},
      {0xAC, 0x00, "the Fn key's byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(UsageToVirtualKey(c.usage), c.virtualKey) << c.what;
}

TEST_F(KeyCodeTableTest, FrenchLayoutFollowsWhatTheKeysType) {
  ASSERT_TRUE(SetKeyboardLayout("fr"));
  EXPECT_EQ(UsageToVirtualKey(0x14), 'A');  // the key right of Tab
  EXPECT_EQ(UsageToVirtualKey(0x04), 'Q');
  EXPECT_EQ(UsageToVirtualKey(0x1A), 'Z');
  EXPECT_EQ(UsageToVirtualKey(0x33), 0xBA);  // fixed whatever the layout
  EXPECT_EQ(UsageToVirtualKey(0x1E), '1');   // digits sit on the Shift level
  EXPECT_EQ(VirtualKeyToUsage('A'), 0x14);
  // The reverse lookup follows the layout: 'M' sits on usage 0x33 here, although that usage's
  // forward lookup stays 0xBA.
  EXPECT_EQ(VirtualKeyToUsage('M'), 0x33);
  EXPECT_EQ(VirtualKeyToUsage(0x24), 0x4A);
}

TEST_F(KeyCodeTableTest, WithoutLayoutOnlyTheTableAnswers) {
  // With no layout, 'A' is still found through the table, but usage 0x04 gives 0 because letter
  // keys come from a layout; fixed keys such as Home still answer.
  EXPECT_EQ(VirtualKeyToUsage('A', nullptr), 0x04);
  EXPECT_EQ(UsageToVirtualKey(0x04, nullptr), 0);
  EXPECT_EQ(UsageToVirtualKey(0x4A, nullptr), 0x24);
  EXPECT_EQ(UsageToVirtualKey(0xE3, nullptr), 0x5B);
}

}  // namespace

}  // namespace platform
