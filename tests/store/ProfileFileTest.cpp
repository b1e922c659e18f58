/*
 * Checks reading and writing profile files. Each is UTF-16LE INI text whose [GROUP] section holds
 * the profile name, linked program paths, and struct values for lighting, performance and three
 * tables of key records. By default a profile lives at Profiles/<name>.ini under the data folder;
 * a given folder holds the file directly instead. The tests cover round trips within and across
 * processes, and that one SaveProfile ends byte-identical to a series of IniFile writes. They also
 * cover part-by-part fallback on damage, refused names and links, and the reset and repair of
 * out-of-range values.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "SampleProfile.h"
#include "TestFiles.h"
#include "model/FixedText.h"
#include "model/LightDefaults.h"
#include "platform/DecimalText.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"

namespace store {

namespace {

using testfiles::ReadBytes;
using testfiles::Utf16Le;
using testfiles::WriteBytes;

// Blocks are compared byte for byte, so every field and every array element counts.
bool SameBlock(const ProfileBlock& a, const ProfileBlock& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::unique_ptr<ProfileBlock> ResetBlock() {
  auto block = std::make_unique<ProfileBlock>();
  ResetProfile(*block);
  return block;
}

class ProfileFileTest : public testfiles::DataFolderTest {
 protected:
  std::string ProfileFileOf(const std::string& name) const {
    return Data() + "Profiles/" + name + ".ini";
  }
};

TEST_F(ProfileFileTest, LoadingAMissingProfileCreatesItsFileWithTheNameOnly) {
  auto block = ResetBlock();
  EXPECT_TRUE(LoadProfile(*block, Data(), u"Game"));
  // Only the header and the profile name are written, none of the block's values.
  EXPECT_EQ(ReadBytes(ProfileFileOf("Game")), Utf16Le(u"[GROUP]\r\nCurrentProfileName=Game\r\n"));
  EXPECT_TRUE(SameBlock(*block, *ResetBlock()));
}

TEST_F(ProfileFileTest, SavedProfileLoadsBackIdentical) {
  const auto saved = MakeSampleProfile();
  ASSERT_TRUE(SaveProfile(*saved, Data(), u"Full"));
  auto loaded = ResetBlock();
  ASSERT_TRUE(LoadProfile(*loaded, Data(), u"Full"));
  EXPECT_TRUE(SameBlock(*loaded, *saved));
}

TEST_F(ProfileFileTest, ProfileSavedByOneProcessLoadsIdenticalInAnother) {
  const pid_t child = fork();
  // The child saves and leaves through _exit, which skips exit handlers and static destructors
  // inherited from the test process. Its exit code carries whether the save worked.
  if (child == 0) _exit(SaveProfile(*MakeSampleProfile(), Data(), u"Shared") ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto loaded = ResetBlock();
  ASSERT_TRUE(LoadProfile(*loaded, Data(), u"Shared"));
  // Compared against a newly built sample, so MakeSampleProfile must build the same block on every
  // call.
  EXPECT_TRUE(SameBlock(*loaded, *MakeSampleProfile()));
}

TEST_F(ProfileFileTest, OneRewriteEndsAsTheSeparateWritesWould) {
  const auto block = MakeSampleProfile();
  // The start holds a comment line, a key the store does not write and another section, and both
  // files must end up alike around them.
  const std::string start =
      Utf16Le(u"; mine\r\n[GROUP]\r\nRepotRate=1\r\nExtra=kept\r\n[Other]\r\nx=1\r\n");
  WriteBytes(ProfileFileOf("Batch"), start);
  WriteBytes(ProfileFileOf("Single"), start);
  ASSERT_TRUE(SaveProfile(*block, Data(), u"Batch"));

  // The separate writes follow the order SaveProfile's output must match: name, links, lighting, 5
  // performance bytes, the three key tables at 1392 bytes per record, then RepotRate last even
  // though it already stands in the file.
  IniFile single(ProfileFileOf("Single"));
  const std::u16string group = u"GROUP";
  single.WriteString(group, u"CurrentProfileName", u"Batch");
  for (int i = 0; i < kLinkExeCount; ++i)
    single.WriteString(group, u"LinkExe" + platform::DecimalText(i),
                       model::FixedText(block->linkExe[i]));
  single.WriteStruct(group, u"LIGHT_INFO", &block->lightInfo, sizeof block->lightInfo);
  single.WriteStruct(group, u"PERFORMANCE_INFO", &block->performanceInfo, 5);
  for (int i = 0; i < model::kButtonInfoCount; ++i)
    single.WriteStruct(group, u"BUTTON_INFO_" + platform::DecimalText(i), &block->buttonInfo[i],
                       1392);
  for (int i = 0; i < model::kButtonInfoCount; ++i)
    single.WriteStruct(group, u"FNBUTTON_INFO_" + platform::DecimalText(i), &block->fnButtonInfo[i],
                       1392);
  for (int i = 0; i < model::kGButtonInfoCount; ++i)
    single.WriteStruct(group, u"G_BUTTON_INFO_" + platform::DecimalText(i), &block->gButtonInfo[i],
                       1392);
  single.WriteInt(group, u"RepotRate", block->repotRate);

  EXPECT_EQ(ReadBytes(ProfileFileOf("Batch")), ReadBytes(ProfileFileOf("Single")));
}

TEST_F(ProfileFileTest, DamagedStructValuesLeaveTheirPartAtResetValues) {
  const auto saved = MakeSampleProfile();
  ASSERT_TRUE(SaveProfile(*saved, Data(), u"Damaged"));
  IniFile file(ProfileFileOf("Damaged"));
  const std::u16string light = file.ReadString(u"GROUP", u"LIGHT_INFO", u"");
  std::u16string badChecksum = file.ReadString(u"GROUP", u"BUTTON_INFO_3", u"");
  // Flipping the last digit spoils the block's check. Cutting two digits from the lighting value
  // leaves it too short.
  badChecksum.back() = badChecksum.back() == u'0' ? u'1' : u'0';
  ASSERT_TRUE(file.WriteString(u"GROUP", u"LIGHT_INFO", light.substr(0, light.size() - 2)));
  ASSERT_TRUE(file.WriteString(u"GROUP", u"BUTTON_INFO_3", badChecksum));

  auto loaded = ResetBlock();
  LoadProfile(*loaded, Data(), u"Damaged");
  const auto reset = ResetBlock();
  // Each damaged part returns to its reset value, while its neighbour buttonInfo[4] and the linked
  // programs keep their saved values.
  EXPECT_EQ(std::memcmp(&loaded->lightInfo, &reset->lightInfo, sizeof(model::LightInfo)), 0);
  EXPECT_EQ(std::memcmp(&loaded->buttonInfo[3], &reset->buttonInfo[3], sizeof(model::ButtonInfo)),
            0);
  EXPECT_EQ(std::memcmp(&loaded->buttonInfo[4], &saved->buttonInfo[4], sizeof(model::ButtonInfo)),
            0);
  EXPECT_EQ(std::memcmp(&loaded->linkExe, &saved->linkExe, sizeof saved->linkExe), 0);
}

TEST_F(ProfileFileTest, LongLinkedProgramPathIsCut) {
  const std::u16string longPath(400, u'p');
  // A 400-unit path is written straight into the file, without going through SaveProfile.
  IniFile(ProfileFileOf("Long")).WriteString(u"GROUP", u"LinkExe2", longPath);
  auto loaded = ResetBlock();
  LoadProfile(*loaded, Data(), u"Long");
  EXPECT_EQ(model::FixedText(loaded->linkExe[2]), longPath.substr(0, model::kPathUnits - 1));
}

TEST_F(ProfileFileTest, UnstorableLinkIsReportedAndTheRestSaved) {
  auto block = MakeSampleProfile();
  // A line break cannot stand inside a single INI value line.
  block->linkExe[1][4] = u'\n';
  const StoreResult result = SaveProfile(*block, Data(), u"Partial");
  // The save reports failure and names the key, yet the other values are still written.
  EXPECT_EQ(result.status, StoreStatus::kWriteFailed);
  EXPECT_NE(result.message.find("LinkExe1"), std::string::npos);
  auto loaded = ResetBlock();
  LoadProfile(*loaded, Data(), u"Partial");
  EXPECT_EQ(model::FixedText(loaded->linkExe[1]), u"");
  EXPECT_EQ(std::memcmp(&loaded->fnButtonInfo, &block->fnButtonInfo, sizeof block->fnButtonInfo),
            0);
}

TEST_F(ProfileFileTest, MissingProfilesFolderFailsAndLeavesTheRecord) {
  std::filesystem::remove(Data() + "Profiles");
  auto block = MakeSampleProfile();
  // Loading tries to create the missing file and fails because its folder is gone.
  EXPECT_EQ(LoadProfile(*block, Data(), u"Game").status, StoreStatus::kWriteFailed);
  // The linked programs are cleared and RepotRate takes its default before they are read.
  auto expected = MakeSampleProfile();
  std::memset(expected->linkExe, 0, sizeof expected->linkExe);
  expected->repotRate = 3;
  EXPECT_TRUE(SameBlock(*block, *expected));
  EXPECT_EQ(SaveProfile(*block, Data(), u"Game").status, StoreStatus::kWriteFailed);
  // The failed save does not recreate the Profiles folder.
  EXPECT_FALSE(std::filesystem::exists(Data() + "Profiles"));
}

TEST_F(ProfileFileTest, NamesThatCannotBeFileNamesAreRefused) {
  // Refused names: empty and dot names; either kind of separator; control characters; NUL; a lone
  // surrogate; and long names, both 300 units and 200 units of a character that takes two bytes in
  // UTF-8.
  const std::u16string refused[] = {
      u"",
      u".",
      u"..",
      u"../config",
      u"a/b",
      u"a\\b",
      u"tab\there",
      u"line\nbreak",
      std::u16string(1, u'\0'),
      u"\xD800",
      std::u16string(300, u'n'),
      std::u16string(200, u'\u00E9'),
  };
  for (const auto& name : refused) {
    auto block = ResetBlock();
    EXPECT_EQ(LoadProfile(*block, Data(), name).status, StoreStatus::kBadName);
    EXPECT_EQ(SaveProfile(*block, Data(), name).status, StoreStatus::kBadName);
  }
  // No refused name left a file behind, either in Profiles or as config.ini.
  EXPECT_TRUE(std::filesystem::is_empty(Data() + "Profiles"));
  EXPECT_FALSE(std::filesystem::exists(Data() + "config.ini"));

  // Spaces, accented letters, a character beyond the 16-bit range, a leading dot and two dots
  // inside a name are all accepted.
  for (const std::u16string name : {u"PC Mode", u"\u00C9t\u00E9 \U0001F3AE", u".hidden", u"a..b"}) {
    auto block = ResetBlock();
    EXPECT_TRUE(SaveProfile(*block, Data(), name));
  }
}

TEST_F(ProfileFileTest, NeverFollowsALinkOutOfTheDataFolder) {
  testfiles::ScratchFolder outside;
  const std::string victim = outside.Path() + "victim.ini";
  WriteBytes(victim, "precious");
  // A link inside Profiles leads to a file in another scratch folder.
  std::filesystem::create_symlink(victim, ProfileFileOf("Evil"));
  auto block = MakeSampleProfile();
  EXPECT_EQ(LoadProfile(*block, Data(), u"Evil").status, StoreStatus::kOutsideFolder);
  EXPECT_EQ(SaveProfile(*block, Data(), u"Evil").status, StoreStatus::kOutsideFolder);
  EXPECT_EQ(ReadBytes(victim), "precious");

  std::filesystem::remove_all(Data() + "Profiles");
  // Now the Profiles folder itself is a link out of the data folder.
  std::filesystem::create_directory_symlink(outside.Path(), Data() + "Profiles");
  EXPECT_EQ(SaveProfile(*block, Data(), u"Game").status, StoreStatus::kOutsideFolder);
  EXPECT_FALSE(std::filesystem::exists(outside.Path() + "Game.ini"));
}

TEST_F(ProfileFileTest, LinkInsideTheDataFolderIsFollowed) {
  std::filesystem::create_directory(Data() + "Archive");
  WriteBytes(Data() + "Archive/Real.ini", "");
  // This link leads to a file elsewhere inside the same data folder, which is allowed.
  std::filesystem::create_symlink(Data() + "Archive/Real.ini", ProfileFileOf("Linked"));
  EXPECT_TRUE(SaveProfile(*MakeSampleProfile(), Data(), u"Linked"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "Archive/Real.ini"));
}

TEST_F(ProfileFileTest, GivenFolderHoldsTheFileDirectly) {
  testfiles::ScratchFolder exportFolder;
  // A given folder takes the place of Profiles/. Without one, the path is the data folder, then
  // Profiles/, the name and .ini.
  EXPECT_EQ(ProfilePath(Data(), u"X", exportFolder.Path()), exportFolder.Path() + "X.ini");
  EXPECT_EQ(ProfilePath("/d/", u"X"), "/d/Profiles/X.ini");
  ASSERT_TRUE(SaveProfile(*MakeSampleProfile(), Data(), u"X", exportFolder.Path()));
  auto loaded = ResetBlock();
  ASSERT_TRUE(LoadProfile(*loaded, Data(), u"X", exportFolder.Path()));
  EXPECT_TRUE(SameBlock(*loaded, *MakeSampleProfile()));
}

TEST(ProfileResetTest, ResetValues) {
  auto block = std::make_unique<ProfileBlock>();
  // Filled with a pattern first, so any byte the reset leaves unset would differ.
  std::memset(block.get(), 0xAB, sizeof *block);
  ResetProfile(*block);
  EXPECT_EQ(block->repotRate, 3);
  const std::uint8_t performance[5] = {3, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(&block->performanceInfo, performance, 5), 0);
  const std::uint8_t light[10] = {0, 1, 4, 4, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&block->lightInfo, light, 10), 0);
  EXPECT_EQ(model::FixedText(block->lightInfo.spectrumName), u"");
  EXPECT_EQ(block->buttonInfo[0].kind, 0);
  EXPECT_EQ(block->fnButtonInfo[110].code, 0);

  // For slot 2, the slot variant sets colour mode 0 and colour 0.
  ResetProfileForSlot(*block, 2);
  EXPECT_EQ(block->lightInfo.colorMode, 0);
  EXPECT_EQ(block->lightInfo.color, 0u);
}

// damage changes one thing in a sample, and expect writes the repaired value into a second sample.
// Comparing whole blocks also shows that the repair left every other field alone.
struct RepairCase {
  const char* what;
  void (*damage)(ProfileBlock&);
  void (*expect)(ProfileBlock&);
};

TEST(ProfileRepairTest, ServiceRepairTable) {
  // Each value is one step out of range, except the limits case, which stays as it is. For slot 2,
  // colour 0 and colours past 24 bits both become 0x00FF00.
  const RepairCase cases[] = {
      {"RepotRate 7", [](ProfileBlock& b) { b.repotRate = 7; },
       [](ProfileBlock& b) { b.repotRate = 3; }},
      {"RepotRate -1", [](ProfileBlock& b) { b.repotRate = -1; },
       [](ProfileBlock& b) { b.repotRate = 3; }},
      {"performance bytes",
       [](ProfileBlock& b) {
         // Every byte is one above the limits used in the next case, and all five come back as the
         // reset values.
         b.performanceInfo = {4, 4, 5, 4, 4};
       },
       [](ProfileBlock& b) {
         b.performanceInfo = {3, 0, 0, 1, 0};
       }},
      {"performance at their limits",
       [](ProfileBlock& b) {
         b.performanceInfo = {3, 3, 4, 3, 3};
       },
       [](ProfileBlock& b) {
         b.performanceInfo = {3, 3, 4, 3, 3};
       }},
      {"effect 15", [](ProfileBlock& b) { b.lightInfo.effect = 15; },
       [](ProfileBlock& b) { b.lightInfo.effect = 0; }},
      {"colour mode 2", [](ProfileBlock& b) { b.lightInfo.colorMode = 2; },
       [](ProfileBlock& b) { b.lightInfo.colorMode = 1; }},
      {"brightness 9", [](ProfileBlock& b) { b.lightInfo.brightness = 9; },
       [](ProfileBlock& b) { b.lightInfo.brightness = 4; }},
      {"speed 5", [](ProfileBlock& b) { b.lightInfo.speed = 5; },
       [](ProfileBlock& b) { b.lightInfo.speed = 4; }},
      {"colour option 8", [](ProfileBlock& b) { b.lightInfo.colorOption = 8; },
       [](ProfileBlock& b) { b.lightInfo.colorOption = 0; }},
      {"colour black", [](ProfileBlock& b) { b.lightInfo.color = 0; },
       [](ProfileBlock& b) { b.lightInfo.color = 0x00FF00; }},
      {"colour past 24 bits", [](ProfileBlock& b) { b.lightInfo.color = 0x01000000; },
       [](ProfileBlock& b) { b.lightInfo.color = 0x00FF00; }},
  };
  for (const auto& c : cases) {
    auto block = MakeSampleProfile();
    auto expected = MakeSampleProfile();
    c.damage(*block);
    c.expect(*expected);
    RepairProfile(*block, 2);
    EXPECT_TRUE(SameBlock(*block, *expected)) << c.what;
  }
}

TEST(ProfileRepairTest, PagesUseTheSlotRowForEffectAndColourMode) {
  for (int slot = 0; slot < 4; ++slot) {
    auto block = MakeSampleProfile();
    block->lightInfo.colorMode = 2;
    block->lightInfo.color = 0;
    // With SlotRow, colour mode and colour come from the slot's own row of defaults.
    RepairProfile(*block, slot, model::LightDefaultsFrom::SlotRow);
    EXPECT_EQ(block->lightInfo.colorMode, model::DefaultColorMode(slot)) << slot;
    EXPECT_EQ(block->lightInfo.color, model::DefaultColor(slot)) << slot;
  }
  auto block = MakeSampleProfile();
  block->lightInfo.color = 0;
  // A slot past the table takes slot 0's colour.
  RepairProfile(*block, 9);
  EXPECT_EQ(block->lightInfo.color, model::DefaultColor(0));
}

}  // namespace

}  // namespace store
