/*
 * Runs the built profile tool through the shell and checks its exit status and merged output. init
 * creates a data folder and lists the files it made. show describes settings and assigned keys.
 * check reports what a load would repair, without writing anything. Status 0 is success, 1 means
 * check found something, and 2 is a usage error. Some expected values are computed in this process
 * by the store's own reading and repair code, so the tool's report and the store must agree.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "platform/DecimalText.h"
#include "platform/Text.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileRecords.h"

namespace store {

namespace {

using testfiles::ReadBytes;
using testfiles::Utf16Le;
using testfiles::WriteBytes;

// status holds the exit code, or -1 when the tool did not exit normally, for example on a signal.
struct ToolRun {
  int status;
  std::string output;
};

// Runs pv37-profile with `arguments` (already quoted for the shell), output and errors together.
ToolRun RunTool(const std::string& arguments) {
  const std::string command =
      std::string("'") + PV37_STAGE_DIR + "/pv37-profile' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose waits for the shell and returns a wait status, which is decoded below.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ProfileToolTest : public ::testing::Test {
 protected:
  // The space in the folder name makes every command rely on quoting. There is no trailing
  // separator, so callers add their own "/".
  std::string Data() const { return m_root.Path() + "Tolvane PV37"; }
  // Single quotes keep spaces and newlines inside one shell argument.
  std::string Quoted(const std::string& path) const { return "'" + path + "'"; }
  testfiles::ScratchFolder m_root;
};

TEST_F(ProfileToolTest, InitCreatesAFolderThatShowsAndChecksClean) {
  const ToolRun init = RunTool("init " + Quoted(Data()));
  ASSERT_EQ(init.status, 0) << init.output;
  EXPECT_TRUE(std::filesystem::exists(Data() + "/config.ini"));
  EXPECT_TRUE(std::filesystem::exists(Data() + "/Profiles/Profile 4.ini"));

  const ToolRun show = RunTool("show " + Quoted(Data()));
  EXPECT_EQ(show.status, 0) << show.output;
  EXPECT_NE(show.output.find("Slot 3: \"Profile 4\""), std::string::npos) << show.output;
  EXPECT_NE(show.output.find("Keyboard sleep (Sleep): 4 (sleep off)"), std::string::npos);

  const ToolRun check = RunTool("check " + Quoted(Data()));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("Nothing to repair."), std::string::npos);
}

TEST_F(ProfileToolTest, CheckSaysWhatItWouldRepairAndChangesNothing) {
  ASSERT_EQ(RunTool("init " + Quoted(Data())).status, 0);
  const std::string profile = Data() + "/Profiles/Profile 2.ini";
  // RepotRate 7 is out of range. PERFORMANCE_INFO has 10 digits where its 5 bytes need 10 plus 2
  // check digits. Odd is not a known key.
  WriteBytes(profile, Utf16Le(u"[GROUP]\r\nCurrentProfileName=Profile 2\r\nRepotRate=7\r\n"
                              u"PERFORMANCE_INFO=0300000100\r\nOdd=1\r\n"));
  const std::string before = ReadBytes(profile);
  const ToolRun check = RunTool("check " + Quoted(Data()));
  EXPECT_EQ(check.status, 1) << check.output;
  // The unknown key is reported but not counted, which leaves 2 repairs.
  for (const char* expected : {"RepotRate 7 is out of range: it is used as 3.",
                               "PERFORMANCE_INFO has 10 digits where 12 are expected",
                               "unknown key Odd is kept but not read", "2 repairs."})
    EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
  // check read the file and left it byte for byte unchanged.
  EXPECT_EQ(ReadBytes(profile), before);

  const ToolRun single = RunTool("check --slot 1 " + Quoted(profile));
  EXPECT_EQ(single.status, 1) << single.output;
}

// The check reports each setting just past either end of its range with the value the
// store's own load and repair give it, so the tool and the store cannot drift apart.
TEST_F(ProfileToolTest, CheckReportsEverySettingAsTheLoadRepairsIt) {
  ASSERT_EQ(RunTool("init " + Quoted(Data())).status, 0);
  const std::string config = Data() + "/config.ini";
  // First every setting is set one past its last value, then one below its first.
  for (const bool above : {true, false}) {
    for (const ConfigSetting& setting : ConfigSettings()) {
      const int value = above ? setting.last + 1 : setting.first - 1;
      if (value < 0) continue;
      ASSERT_TRUE(IniFile(config).WriteInt(kSettingSection, setting.key, value));
    }
    IniDocument doc = IniFile(config).Load();
    auto record = std::make_unique<ConfigRecord>();
    ResetConfig(*record);
    std::vector<int> created;
    // The expected values come from the store's own read and repair of the same file.
    ReadConfigDocument(doc, *record, created);
    RepairConfig(*record);

    const ToolRun check = RunTool("check " + Quoted(Data()));
    EXPECT_EQ(check.status, 1) << check.output;
    for (const ConfigSetting& setting : ConfigSettings()) {
      const int value = above ? setting.last + 1 : setting.first - 1;
      if (value < 0) continue;
      const std::string range = std::to_string(setting.first) + ".." + std::to_string(setting.last);
      // Settings left to readers are reported as kept. The others are reported with the value
      // setting.get reads from the repaired record.
      const std::string expected =
          "Setting " + platform::Utf16ToUtf8(setting.key) + "=" + std::to_string(value) +
          " is outside " + range +
          (setting.leftToReaders ? std::string(" and is kept")
                                 : ": it is used as " + std::to_string(setting.get(*record)));
      EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    }
  }
}

// Every struct value of a profile file is checked, under its own key.
TEST_F(ProfileToolTest, CheckNamesEveryDamagedRecord) {
  ASSERT_EQ(RunTool("init " + Quoted(Data())).status, 0);
  std::u16string text = u"[GROUP]\r\nCurrentProfileName=Profile 1\r\n";
  // Every record key gets "00", two digits, far too short for any record.
  for (const ProfileRecord& record : ProfileRecords()) text += record.key + u"=00\r\n";
  const std::string profile = Data() + "/Profiles/Profile 1.ini";
  WriteBytes(profile, Utf16Le(text));
  const ToolRun check = RunTool("check --slot 0 " + Quoted(profile));
  EXPECT_EQ(check.status, 1);
  for (const ProfileRecord& record : ProfileRecords())
    EXPECT_NE(check.output.find(platform::Utf16ToUtf8(record.key) + " has 2 digits"),
              std::string::npos)
        << platform::Utf16ToUtf8(record.key);
  EXPECT_NE(check.output.find(std::to_string(ProfileRecords().size()) + " repairs."),
            std::string::npos)
      << check.output;
}

TEST_F(ProfileToolTest, ShowsAssignedKeysInPlainWords) {
  ASSERT_EQ(RunTool("init " + Quoted(Data())).status, 0);
  // Key 1 ("1") starts a program: kind 2, code 384, the path at byte 8.
  std::string record(1392, '\0');
  record[0] = 2;
  // Bytes 4 and 5 hold the code low byte first: 0x80 + 1 * 256 = 384.
  record[4] = static_cast<char>(0x80);
  record[5] = 1;
  const std::u16string path = u"/usr/bin/editor";
  // The path goes in as UTF-16LE. Its characters are ASCII, so each high byte stays 0.
  for (std::size_t i = 0; i < path.size(); ++i) record[8 + i * 2] = static_cast<char>(path[i]);
  std::u16string text;
  unsigned sum = 0;
  // Two uppercase hex digits per byte, high nibble first, while every byte is added to sum.
  for (unsigned char byte : record) {
    const char digits[] = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 15];
    sum += byte;
  }
  // Two more digits carry the low 8 bits of the sum, for 2786 digits in all.
  text += u"0123456789ABCDEF"[(sum >> 4) & 15];
  text += u"0123456789ABCDEF"[sum & 15];
  const std::string file = Data() + "/Profiles/Profile 1.ini";
  WriteBytes(
      file, Utf16Le(u"[GROUP]\r\nCurrentProfileName=Profile 1\r\nBUTTON_INFO_1=" + text + u"\r\n"));
  const ToolRun show = RunTool("show " + Quoted(file));
  EXPECT_EQ(show.status, 0) << show.output;
  EXPECT_NE(show.output.find("Standard layer: 1 key changed"), std::string::npos) << show.output;
  EXPECT_NE(show.output.find("\"/usr/bin/editor\""), std::string::npos) << show.output;
}

TEST_F(ProfileToolTest, InitListsOnlyTheFilesItCreated) {
  const ToolRun first = RunTool("init " + Quoted(Data()));
  ASSERT_EQ(first.status, 0) << first.output;
  // On the first run, config.ini and the profile files are each reported as created.
  for (const char* file : {"/config.ini", "/Profiles/Profile 1.ini", "/Profiles/Profile 4.ini"})
    EXPECT_NE(first.output.find("created " + Data() + file), std::string::npos) << first.output;

  // A load recreates config.ini but keeps the profile files that are there.
  std::filesystem::remove(Data() + "/config.ini");
  const ToolRun second = RunTool("init " + Quoted(Data()));
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("created " + Data() + "/config.ini"), std::string::npos)
      << second.output;
  // No second created line follows, and the profile files that were kept are not mentioned.
  EXPECT_EQ(second.output.find(".ini\n  created"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("Profile 1.ini"), std::string::npos) << second.output;

  const ToolRun third = RunTool("init " + Quoted(Data()));
  EXPECT_NE(third.output.find("nothing was created"), std::string::npos) << third.output;
  EXPECT_EQ(third.output.find("created /"), std::string::npos) << third.output;
}

// What a load would not read is not shown either: a link out of the data folder, a folder
// where config.ini should be, a file over the size limit.
TEST_F(ProfileToolTest, ShowAndCheckReportOnlyWhatALoadReads) {
  ASSERT_EQ(RunTool("init " + Quoted(Data())).status, 0);
  testfiles::ScratchFolder outside;
  // A file outside the data folder holds a program path that must never appear in the output.
  WriteBytes(outside.Path() + "elsewhere.ini",
             Utf16Le(u"[GROUP]\r\nCurrentProfileName=Profile 1\r\nLinkExe0=/secret/game\r\n"));
  const std::string linked = Data() + "/Profiles/Profile 1.ini";
  std::filesystem::remove(linked);
  std::filesystem::create_symlink(outside.Path() + "elsewhere.ini", linked);
  const std::string large = Data() + "/Profiles/Profile 2.ini";
  // One byte past 64 << 20 = 67108864 bytes, the most a load reads.
  std::filesystem::resize_file(large, (64u << 20) + 1);

  const ToolRun show = RunTool("show " + Quoted(Data()));
  EXPECT_EQ(show.status, 0) << show.output;
  EXPECT_EQ(show.output.find("/secret/game"), std::string::npos) << show.output;
  EXPECT_NE(show.output.find("leads out of the data folder, which is not followed"),
            std::string::npos)
      << show.output;
  EXPECT_NE(show.output.find("larger than the 64 MiB a load reads"), std::string::npos)
      << show.output;
  const ToolRun check = RunTool("check " + Quoted(Data()));
  // check exits with 1 when a file it would read is not followed.
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_EQ(check.output.find("/secret/game"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("leads out of the data folder"), std::string::npos) << check.output;

  std::filesystem::remove(Data() + "/config.ini");
  // A folder stands where config.ini should be, and the reason is shown in parentheses.
  std::filesystem::create_directory(Data() + "/config.ini");
  const ToolRun folder = RunTool("show " + Quoted(Data()));
  EXPECT_NE(folder.output.find("config.ini is not read (Is a directory)"), std::string::npos)
      << folder.output;
  const ToolRun folderCheck = RunTool("check " + Quoted(Data()));
  EXPECT_EQ(folderCheck.status, 1) << folderCheck.output;
  EXPECT_NE(folderCheck.output.find("config.ini is not read (Is a directory)"), std::string::npos)
      << folderCheck.output;
}

TEST_F(ProfileToolTest, ControlCharactersInNamesAndPathsAreEscaped) {
  const std::string data = m_root.Path() + "Tolvane\nPV37";
  const ToolRun init = RunTool("init " + Quoted(data));
  ASSERT_EQ(init.status, 0) << init.output;
  EXPECT_NE(init.output.find("Tolvane\\x0APV37/config.ini"), std::string::npos) << init.output;
  const std::string file = data + "/Profiles/Profile 1.ini";
  // A profile name that carries a raw escape character.
  WriteBytes(file, Utf16Le(u"[GROUP]\r\nCurrentProfileName=Clear\x1B[2J\r\n"));
  for (const char* command : {"show ", "check "}) {
    const ToolRun run = RunTool(command + Quoted(file));
    // Neither command lets a raw escape byte or a raw newline through.
    EXPECT_EQ(run.output.find('\x1B'), std::string::npos) << command;
    EXPECT_EQ(run.output.find("Tolvane\nPV37"), std::string::npos) << command;
    EXPECT_NE(run.output.find("Tolvane\\x0APV37"), std::string::npos) << command << run.output;
  }
  EXPECT_NE(RunTool("show " + Quoted(file)).output.find("\"Clear\\x1B[2J\""), std::string::npos);
}

TEST_F(ProfileToolTest, UsageErrorsAreClear) {
  // Each usage error must exit with status 2 and say what was wrong.
  const std::pair<std::string, const char*> cases[] = {
      {"", "no command given"},
      {"frob x", "unknown command \"frob\""},
      {"show", "a command takes exactly one path"},
      {"show /nonexistent/pv37", "does not exist"},
      {"check --slot 7 x", "--slot takes a mode slot from 0 to 3"},
      {"show --bogus x", "unknown option \"--bogus\""},
  };
  for (const auto& [arguments, message] : cases) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
  }
  // --help is not an error: it gives status 0 and the usage text.
  const ToolRun help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: pv37-profile"), std::string::npos);
}

}  // namespace

}  // namespace store
