// What other programs, other users and stopped processes can put in the way of the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "TestFiles.h"
#include "model/FixedText.h"
#include "platform/Text.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "tests/support/GuardedChild.h"

namespace store {

namespace {

using testfiles::ReadBytes;
using testfiles::Utf16Le;
using testfiles::WriteBytes;

using testsupport::RunGuarded;

// The name config.ini gives back for a slot that was given `name`.
std::u16string SlotName(const std::string& data, std::u16string_view name) {
  // The name is written into config.ini through IniFile and read back through LoadConfig into a
  // freshly reset record, so the result is what slot 0 holds after loading, with any change the
  // load makes.
  IniFile config(ConfigPath(data));
  config.WriteInt(u"Mode_1", u"ProfileData", 0);
  config.WriteString(u"MyXlistIconInfo0", u"ProfileName", name);
  auto record = std::make_unique<ConfigRecord>();
  ResetConfig(*record);
  LoadConfig(*record, data);
  return std::u16string(model::FixedText(record->slots[0].profileName));
}

class FileHazardTest : public testfiles::DataFolderTest {
 protected:
  // symlink_status does not follow links, so a link to /dev/zero reports as a symlink; the tests
  // compare this type before and after a save to see whether the path was replaced.
  std::filesystem::file_type TypeOf(const std::string& path) const {
    return std::filesystem::symlink_status(path).type();
  }
};

// Opening a FIFO for reading blocks until some process opens it for writing, so a reader that
// opens it plainly waits forever.
void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }
void MakeFolder(const std::string& path) { std::filesystem::create_directory(path); }
// /dev/zero yields zero bytes without end, so a reader that follows the link and reads to the end
// never finishes.
void MakeDeviceLink(const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }
// bind creates the socket file at the path and it stays after close; the zeroed address and a copy
// one byte short of sun_path keep the path NUL-terminated.
void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

struct Intruder {
  const char* what;
  void (*make)(const std::string& path);
};
const Intruder kIntruders[] = {
    {"FIFO", MakeFifo},
    {"folder", MakeFolder},
    {"link to /dev/zero", MakeDeviceLink},
    {"socket", MakeSocket},
};

// For each intruder at the config.ini path, the path must keep its file type, so a save must not
// swap a regular file into its place; each pass removes the path, the empty folder included, so
// the next intruder can be made there.
TEST_F(FileHazardTest, ConfigThatIsNoRegularFileNeitherHangsNorIsReplaced) {
  for (const Intruder& intruder : kIntruders) {
    SCOPED_TRACE(intruder.what);
    const std::string path = ConfigPath(Data());
    intruder.make(path);
    const auto type = TypeOf(path);
    // RunGuarded turns a call that blocks into an exit code instead of stalling the loop, and 128
    // + SIGALRM is reported as a hang.
    const int code = RunGuarded([&] {
      auto record = std::make_unique<ConfigRecord>();
      ResetConfig(*record);
      const StoreResult result = LoadConfig(*record, Data());
      SaveConfig(*record, Data());
      // The defaults are read, and the failure is reported rather than taken for success.
      return result.status == StoreStatus::kWriteFailed && record->sleep == 4 ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "hung" : "wrong result");
    EXPECT_EQ(TypeOf(path), type);
    std::filesystem::remove(path);
  }
}

// Same four intruders at the profile path for "Game": LoadProfile and SaveProfile must both report
// failure and repotRate must keep its reset value of 3.
TEST_F(FileHazardTest, ProfileThatIsNoRegularFileNeitherHangsNorIsReplaced) {
  for (const Intruder& intruder : kIntruders) {
    SCOPED_TRACE(intruder.what);
    const std::string path = ProfilePath(Data(), u"Game");
    intruder.make(path);
    const auto type = TypeOf(path);
    const int code = RunGuarded([&] {
      auto block = std::make_unique<ProfileBlock>();
      ResetProfile(*block);
      const bool loadFailed = !LoadProfile(*block, Data(), u"Game");
      const bool saveFailed = !SaveProfile(*block, Data(), u"Game");
      return loadFailed && saveFailed && block->repotRate == 3 ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "hung" : "wrong result");
    EXPECT_EQ(TypeOf(path), type);
    std::filesystem::remove(path);
  }
}

// A stale config.ini.lock is planted first; the sorted recursive listing after a load and save
// must hold only the profile files, the Profiles folder and config.ini, so the old lock is gone
// and no lock or temporary file is left.
TEST_F(FileHazardTest, WritersLeaveNoLockFilesAndRemoveOldOnes) {
  WriteBytes(ConfigPath(Data()) + ".lock", "");
  auto record = std::make_unique<ConfigRecord>();
  ResetConfig(*record);
  ASSERT_TRUE(LoadConfig(*record, Data()));
  ASSERT_TRUE(SaveConfig(*record, Data()));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Data()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Profile 1.ini", "Profile 2.ini", "Profile 3.ini",
                                             "Profile 4.ini", "Profiles", "config.ini"}));
}

TEST_F(FileHazardTest, WriterBehindAStoppedHolderGivesUpAndSaysWhy) {
  const std::string path = ConfigPath(Data());
  IniFile(path).WriteInt(u"Setting", u"Plug", 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The holder takes an exclusive flock on config.ini, tells the parent over the pipe and stops
  // itself, so the lock stays held by a process that never runs again until killed.
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(path.c_str(), O_RDONLY);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "x", 1);
    raise(SIGSTOP);
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  const int code = RunGuarded([&] {
    IniFile file(path);
    const bool written = file.WriteInt(u"Setting", u"Plug", 1);
    // The writer must give up with a message naming the lock instead of waiting on the stopped
    // holder.
    return !written && file.LastError().find("lock") != std::string::npos ? 0 : 1;
  });
  // SIGKILL ends even a stopped process, which drops its lock; waitpid reaps it.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "hung" : "wrong result");
  EXPECT_EQ(IniFile(path).ReadInt(u"Setting", u"Plug", -1), 0);
}

// Names that a read would not give back are refused: reads trim blanks and tabs and strip a
// matching pair of quotes, and 248 units plus ".ini" and ".tmp" pass 255. One-sided quotes, a lone
// quote and an inner blank survive a read and are accepted.
TEST_F(FileHazardTest, NamesThatWouldNotReadBackAreRefused) {
  const std::u16string refused[] = {u" Game",    u"Game ",  u"\tGame",
                                    u"\"Game\"", u"'Game'", std::u16string(248, u'n')};
  for (const std::u16string& name : refused) {
    auto block = std::make_unique<ProfileBlock>();
    ResetProfile(*block);
    EXPECT_EQ(SaveProfile(*block, Data(), name).status, StoreStatus::kBadName)
        << platform::Utf16ToUtf8(name);
  }
  for (const std::u16string name : {u"\"Game", u"Game'", u"'", u"Ga me"}) {
    auto block = std::make_unique<ProfileBlock>();
    ResetProfile(*block);
    EXPECT_TRUE(SaveProfile(*block, Data(), name)) << platform::Utf16ToUtf8(name);
  }
}

// The longest name the check lets through: 247 bytes, ".ini" and the ".tmp" of the
// copy make the 255 a file name can have.
TEST_F(FileHazardTest, LongestAllowedNameIsSavedAndFoundAgain) {
  // 247 units is the longest name that passes; slot 0 must hold it in full, and the profile saved
  // under it must load with repotRate 1.
  const std::u16string name(247, u'n');
  auto saved = std::make_unique<ProfileBlock>();
  ResetProfile(*saved);
  saved->repotRate = 1;
  ASSERT_TRUE(SaveProfile(*saved, Data(), name));
  ASSERT_EQ(SlotName(Data(), name), name);
  auto loaded = std::make_unique<ProfileBlock>();
  ResetProfile(*loaded);
  ASSERT_TRUE(LoadProfile(*loaded, Data(), name));
  EXPECT_EQ(loaded->repotRate, 1);
}

// VmSize in /proc/self/status is in kilobytes; stoul skips the blanks after the label and stops at
// " kB". Gives 0 when no such line exists.
std::size_t VirtualKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7));
  return 0;
}

// Ten megabytes of line breaks once took gigabytes to parse; now a few times the file.
TEST_F(FileHazardTest, NewlineFilesAreParsedAndRewrittenWithinAMemoryLimit) {
  constexpr std::size_t kFileBytes = 10u << 20;
  WriteBytes(ConfigPath(Data()), std::string(kFileBytes, '\n'));
  // The profile is UTF-16LE: a byte-order mark, then four-byte CR LF pairs until it reaches 10
  // MiB, 2 + 4 × 2,621,440 = 10,485,762 bytes.
  std::string wide("\xFF\xFE", 2);
  while (wide.size() < kFileBytes) wide.append("\r\0\n\0", 4);
  WriteBytes(ProfilePath(Data(), u"Game"), wide);
  const int code = RunGuarded([&] {
    rlimit limit{};
    // The address-space cap is the current size plus eight times the file, 80 MiB of room, set
    // inside the guarded run.
    limit.rlim_cur = limit.rlim_max = VirtualKilobytes() * 1024 + 8 * kFileBytes;
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
    auto record = std::make_unique<ConfigRecord>();
    ResetConfig(*record);
    // Codes 2 to 5 name the failing step; TotalListNumber reading 4 from a file of line breaks
    // shows config.ini was also rewritten under the cap.
    if (!LoadConfig(*record, Data())) return 3;
    if (!LoadProfile(record->current, Data(), u"Game")) return 4;
    return IniFile(ConfigPath(Data())).ReadInt(u"MyXlistNumber", u"TotalListNumber", 0) == 4 ? 0
                                                                                             : 5;
  });
  EXPECT_EQ(code, 0);
}

// SetUp skips unless run as root, then hands the data folder and its Profiles folder to a second
// uid and gid so root acts on another user's files.
class OtherUserTest : public FileHazardTest {
 protected:
  static constexpr uid_t kUser = 4242;
  static constexpr gid_t kGroup = 4343;
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    FileHazardTest::SetUp();
    ASSERT_EQ(chown(Data().c_str(), kUser, kGroup), 0);
    ASSERT_EQ(chown((Data() + "Profiles").c_str(), kUser, kGroup), 0);
  }
  static struct stat StatOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
  }
};

// Root rewrites a file the other user owns with mode 0640; the copy that replaces it must keep
// owner, group and the bits under 07777, and hold the new Plug.
TEST_F(OtherUserTest, RootRewritingAUsersFileKeepsOwnerGroupAndMode) {
  const std::string path = ConfigPath(Data());
  WriteBytes(path, Utf16Le(u"[Setting]\r\nPlug=0\r\n"));
  ASSERT_EQ(chown(path.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WritePlug(Data(), 1));
  const struct stat after = StatOf(path);
  EXPECT_EQ(after.st_uid, kUser);
  EXPECT_EQ(after.st_gid, kGroup);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(IniFile(path).ReadInt(u"Setting", u"Plug", 0), 1);
}

TEST_F(OtherUserTest, FileRootCreatesInAUsersFolderBelongsToTheUser) {
  auto block = std::make_unique<ProfileBlock>();
  ResetProfile(*block);
  ASSERT_TRUE(SaveProfile(*block, Data(), u"Game"));
  const struct stat created = StatOf(ProfilePath(Data(), u"Game"));
  EXPECT_EQ(created.st_uid, kUser);
  EXPECT_EQ(created.st_gid, kGroup);
}

// A third user with write access to file and folder cannot give a new copy the old owner, so the
// write is refused with "another user" and bytes and owner stay as they were.
TEST_F(OtherUserTest, AnotherUserWhoCannotKeepTheOwnerIsRefused) {
  const std::string path = ConfigPath(Data());
  const std::string original = Utf16Le(u"[Setting]\r\nPlug=0\r\n");
  WriteBytes(path, original);
  ASSERT_EQ(chown(path.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(Data().c_str(), 0777), 0);
  const int code = RunGuarded([&] {
    // setgid comes first because once the uid is no longer root the gid can no longer be changed.
    if (setgid(kGroup + 1) != 0 || setuid(kUser + 1) != 0) return 2;
    IniFile file(path);
    return !file.WriteInt(u"Setting", u"Plug", 1) &&
                   file.LastError().find("another user") != std::string::npos
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0);
  const struct stat after = StatOf(path);
  EXPECT_EQ(after.st_uid, kUser);
  EXPECT_EQ(ReadBytes(path), original);
}

}  // namespace

}  // namespace store
