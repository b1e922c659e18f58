/*
 * Checks the macro store over a scratch data folder: saving a macro as one UTF-16LE [Setting]
 * section and loading it back, listing .macro files in natural order up to a cap, picking the
 * smallest free "Macro N" name, copying a macro into a key record with a clamped event count, and
 * refusing files it cannot open or that lead out of the Macros folder. Google Test builds a new
 * fixture for each test, so each test has its own ScratchFolder and a MacroFolder over it. Files
 * are either saved through the store or written raw, so a test can put in counts and blocks the
 * store would never write itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/FixedText.h"
#include "platform/DebugOutput.h"
#include "platform/Text.h"
#include "store/MacroFolder.h"
#include "store/StructText.h"

namespace store {

namespace {

using testfiles::ReadBytes;
using testfiles::Utf16Le;
using testfiles::WriteBytes;

// Packs events into the first nonEmpty slots, with the flag true at even indices and codes 10, 11,
// 12 and so on. The remaining slots stay value-initialized, so the block holds exactly nonEmpty
// events that are not empty.
model::MacroEventBlock EventsWithPresses(int nonEmpty) {
  model::MacroEventBlock events{};
  for (int i = 0; i < nonEmpty; ++i)
    events[i] = model::PackEvent(i % 2 == 0, static_cast<std::uint16_t>(10 + i), 0x04);
  return events;
}

bool AllZero(const model::MacroEventBlock& events) {
  return std::all_of(events.begin(), events.end(), model::IsEmptyEvent);
}

class MacroFolderTest : public ::testing::Test {
 protected:
  // Data() is joined without a separator, so its path ends in one. This runs after construction,
  // so m_macros is built before the Macros folder exists.
  void SetUp() override { std::filesystem::create_directory(Data() + "Macros"); }
  const std::string& Data() const { return m_data.Path(); }
  std::string FileOf(const std::string& fileName) const { return Data() + "Macros/" + fileName; }
  // A macro file as another program might have written it.
  void WriteMacroText(const std::string& fileName, std::u16string_view body) const {
    WriteBytes(FileOf(fileName), Utf16Le(u"[Setting]\r\n" + std::u16string(body)));
  }
  void Touch(const std::string& fileName) const { WriteMacroText(fileName, u"Count=0\r\n"); }

  testfiles::ScratchFolder m_data;
  // Must stay declared after m_data, because members are initialized in declaration order and this
  // initializer reads m_data's path.
  MacroFolder m_macros{Data()};
};

TEST_F(MacroFolderTest, SavedMacroIsOneSettingSectionAndLoadsBack) {
  const model::MacroEventBlock events = EventsWithPresses(2);
  const std::string path = m_macros.MacroPath(u"Macro 1");
  EXPECT_EQ(path, Data() + "Macros/Macro 1.macro");
  ASSERT_TRUE(m_macros.SaveMacro(path, events, 2));

  // The file records its own full path as MacroFilePath, then Count, then the whole block as a
  // single struct-text value under MacroSetting_0, with every line ending in CRLF.
  EXPECT_EQ(ReadBytes(path), Utf16Le(u"[Setting]\r\nMacroFilePath=" + platform::Utf8ToUtf16(path) +
                                     u"\r\nCount=2\r\nMacroSetting_0=" +
                                     EncodeStructText(events.data(), sizeof events) + u"\r\n"));
  // Saving updates the name list without a call to RebuildMacroList.
  EXPECT_EQ(m_macros.MacroNames(), std::vector<std::u16string>{u"Macro 1"});

  model::Macro loaded;
  ASSERT_TRUE(m_macros.LoadMacro(u"Macro 1", loaded));
  EXPECT_EQ(loaded.name, u"Macro 1");
  EXPECT_EQ(loaded.eventCount, 2);
  EXPECT_EQ(std::memcmp(loaded.events.data(), events.data(), sizeof events), 0);
}

TEST_F(MacroFolderTest, ListTakesEveryMacroOutOfTheNameAndSortsNaturally) {
  for (const char* name : {"Macro 10.macro", "macro 2.macro", "a.macro.macro", "Macro 1.macro"})
    Touch(name);
  Touch("notes.txt");
  Touch("Macro 3.macro.tmp");
  std::filesystem::create_directory(FileOf("folder.macro"));

  EXPECT_TRUE(m_macros.RebuildMacroList());
  // "a.macro.macro" lists as "a", so no .macro is left in a name. "Macro 10" follows "macro 2"
  // because numbers compare by value and case is ignored.
  const std::vector<std::u16string> expected = {u"a", u"Macro 1", u"macro 2", u"Macro 10"};
  EXPECT_EQ(m_macros.MacroNames(), expected);
  EXPECT_EQ(m_macros.FirstMacroName(), u"a");
  EXPECT_EQ(m_macros.MacroNames(), expected) << "asking for the first name keeps the list";
}

TEST_F(MacroFolderTest, ListShowsSixtyOneMacrosAndSaysHowManyItLeftOut) {
  for (int n = 1; n <= 62; ++n) Touch("Macro " + std::to_string(n) + ".macro");
  // The note on left-out macros reaches stderr only while debug output is on, so it is on just
  // around the capture.
  platform::SetDebugOutput(true);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(m_macros.RebuildMacroList());
  const std::string trace = testing::internal::GetCapturedStderr();
  platform::SetDebugOutput(false);

  ASSERT_EQ(m_macros.MacroNames().size(), 61u);
  // The cut keeps the first 61 in natural order, which makes "Macro 62" the one left out.
  EXPECT_EQ(m_macros.MacroNames().back(), u"Macro 61");
  EXPECT_NE(trace.find("1 of 62 macros are not listed"), std::string::npos) << trace;
  // "Macro 62" exists though the list leaves it out: a new macro must not overwrite it.
  EXPECT_EQ(m_macros.NewMacroName(), u"Macro 63");
}

TEST_F(MacroFolderTest, NewNameIsTheSmallestFreeNumber) {
  EXPECT_FALSE(MacroFolder(Data() + "nowhere/").RebuildMacroList());
  EXPECT_EQ(m_macros.NewMacroName(), u"Macro 1");

  const model::MacroEventBlock none{};
  // "MACRO 2" takes number 2 despite its case, so the first gap is 3.
  for (const char16_t* name : {u"Macro 1", u"MACRO 2", u"Macro 4"})
    ASSERT_TRUE(m_macros.SaveMacro(m_macros.MacroPath(name), none, 0));
  EXPECT_EQ(m_macros.NewMacroName(), u"Macro 3");

  // Deleting "Macro 1" and creating a new macro gives "Macro 1" again.
  std::filesystem::remove(m_macros.MacroPath(u"Macro 1"));
  EXPECT_TRUE(m_macros.RebuildMacroList());
  EXPECT_EQ(m_macros.NewMacroName(), u"Macro 1");
}

TEST_F(MacroFolderTest, KeyTakesTheSmallerOfCountAndTheNonEmptyEvents) {
  struct Case {
    const char16_t* count;
    int recordCount;  // LoadMacroIntoRecord: min(Count, non-empty events of all 80)
    int counted;      // CountMacroEvents: non-empty events among the first Count
  };
  // Traced with the block below, which has non-empty events at indices 0, 1 and 3 to 7. Count=5
  // gives the record min(5, 7) = 5, and the first five slots hold 4 non-empty events. Count=9 and
  // Count=200 both give 7 and 7. Negative and non-numeric counts give 0.
  const Case cases[] = {
      {u"5", 5, 4}, {u"9", 7, 7}, {u"0", 0, 0}, {u"200", 7, 7}, {u"-3", 0, 0}, {u"x", 0, 0},
  };
  // Seven events with a gap: the empty third one is not counted.
  model::MacroEventBlock events = EventsWithPresses(8);
  events[2] = model::MacroEvent{};
  const std::u16string block = EncodeStructText(events.data(), sizeof events);
  for (const Case& c : cases) {
    WriteMacroText("Keyed.macro", u"Count=" + std::u16string(c.count) +
                                      u"\r\nMacroIconPath=/icons/k.png\r\nMacroSetting_0=" + block +
                                      u"\r\nReaptTimes=3\r\n");
    model::ButtonInfo key{};
    EXPECT_EQ(m_macros.LoadMacroIntoRecord(u"Keyed", key), c.recordCount)
        << platform::Utf16ToUtf8(c.count);
    EXPECT_EQ(key.eventCount, c.recordCount);
    // The full block is copied whatever Count says, even when it is 0; only eventCount is clamped.
    EXPECT_EQ(std::memcmp(key.events, events.data(), sizeof events), 0);
    EXPECT_EQ(model::FixedText(key.iconPath), u"/icons/k.png");
    EXPECT_EQ(model::FixedText(key.macroName), u"Keyed");
    EXPECT_EQ(m_macros.CountMacroEvents(u"Keyed"), c.counted) << platform::Utf16ToUtf8(c.count);
  }
}

TEST_F(MacroFolderTest, KeyKeepsFortyNineUnitsOfALongName) {
  const std::u16string name(60, u'm');
  ASSERT_TRUE(m_macros.SaveMacro(m_macros.MacroPath(name), EventsWithPresses(1), 1));
  model::ButtonInfo key{};
  EXPECT_EQ(m_macros.LoadMacroIntoRecord(name, key), 1);
  EXPECT_EQ(model::FixedText(key.macroName), name.substr(0, 49));
}

TEST_F(MacroFolderTest, DamagedBlockReadsAsZeros) {
  const model::MacroEventBlock events = EventsWithPresses(4);
  std::u16string wrongSum = EncodeStructText(events.data(), sizeof events);
  wrongSum.back() = wrongSum.back() == u'0' ? u'1' : u'0';
  const std::u16string shortBlock = EncodeStructText(events.data(), sizeof events).substr(2);
  for (const std::u16string& damaged : {wrongSum, shortBlock}) {
    WriteMacroText("Damaged.macro", u"Count=4\r\nMacroSetting_0=" + damaged + u"\r\n");
    model::Macro macro;
    // The load still succeeds: Count is read as written, while the events come back zeroed.
    ASSERT_TRUE(m_macros.LoadMacro(u"Damaged", macro));
    EXPECT_EQ(macro.eventCount, 4);
    EXPECT_TRUE(AllZero(macro.events));
    model::ButtonInfo key{};
    EXPECT_EQ(m_macros.LoadMacroIntoRecord(u"Damaged", key), 0);
    EXPECT_EQ(m_macros.CountMacroEvents(u"Damaged"), 0);
  }
}

TEST_F(MacroFolderTest, FileThatCannotBeOpenedChangesNothing) {
  std::filesystem::create_directory(FileOf("Folder.macro"));
  std::filesystem::create_symlink("/etc/hostname", FileOf("Outside.macro"));
  for (const char16_t* name : {u"Missing", u"Folder", u"Outside", u"../Escape", u""}) {
    model::ButtonInfo key{};
    // Filled with a pattern, so any byte written by a failed load would show up in the comparison.
    std::memset(&key, 0x5A, sizeof key);
    model::ButtonInfo before = key;
    EXPECT_EQ(m_macros.LoadMacroIntoRecord(name, key), -1) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(std::memcmp(&key, &before, sizeof key), 0) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(m_macros.CountMacroEvents(name), -1) << platform::Utf16ToUtf8(name);
    // Unlike the key record, the macro is cleared on failure, with count zero and every event
    // empty.
    model::Macro macro{u"old", 3, EventsWithPresses(3)};
    EXPECT_FALSE(m_macros.LoadMacro(name, macro)) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(macro.eventCount, 0);
    EXPECT_TRUE(AllZero(macro.events));
  }
}

TEST_F(MacroFolderTest, SaveIntoTheMacrosFolderNeverLeadsOut) {
  const std::string outside = Data() + "outside.macro";
  // The link points at a file that does not exist yet, so a save through it would create a file
  // outside Macros.
  std::filesystem::create_symlink(outside, FileOf("Linked.macro"));
  const StoreResult refused = m_macros.SaveMacro(FileOf("Linked.macro"), EventsWithPresses(1), 1);
  EXPECT_EQ(refused.status, StoreStatus::kOutsideFolder);
  EXPECT_FALSE(std::filesystem::exists(outside));
  // An export goes wherever the user chose.
  EXPECT_TRUE(m_macros.SaveMacro(outside, EventsWithPresses(1), 1));
}

}  // namespace

}  // namespace store
