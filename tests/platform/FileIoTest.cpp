/*
 * Exercises file helpers and text utilities: bounded reads that accept only regular files,
 * replacement that keeps the mode and leaves no temporary file, a lock with a time limit, decimal
 * formatting and parsing, UTF-8 sequence decoding, and the scan of other processes' published
 * tables that window lookup performs. Most tests pair each input with the exact error code or
 * value expected, so a changed rule fails one named row.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "PlatformTestSupport.h"
#include "platform/DecimalText.h"
#include "platform/FileIo.h"
#include "platform/ProcessLink.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// Each test gets a fresh temporary folder; m_root ends in a slash so plain names can be appended.
class FileIoTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) { m_folder.Write(name, bytes); }
  testsupport::TempFolder m_folder;
  // Declared after m_folder, so the folder is already constructed when this initialiser calls
  // Path(); swapping the two would read an unconstructed member.
  const std::string m_root = m_folder.Path() + "/";
};

TEST_F(FileIoTest, ReadsOnlyRegularFilesWithinTheLimit) {
  Write("file", "0123456789");
  ASSERT_EQ(mkfifo((m_root + "fifo").c_str(), 0600), 0);
  // A link to a device that never ends a read, which the reader must refuse instead of filling up
  // to the limit.
  std::filesystem::create_symlink("/dev/zero", m_root + "zero");
  std::filesystem::create_symlink(m_root + "file", m_root + "link");
  std::filesystem::create_directory(m_root + "folder");
  struct Case {
    const char* name;
    std::size_t limit;
    FinalLink link;
    int error;
  };
  // Limit 10 accepts the 10-byte file exactly while 9 gives EFBIG; kRefuse turns a final link into
  // ELOOP, while kFollow reads through it.
  const Case cases[] = {
      {"file", 10, FinalLink::kFollow, 0},
      {"file", 9, FinalLink::kFollow, EFBIG},
      {"fifo", 100, FinalLink::kFollow, kNotRegularFile},
      {"zero", 100, FinalLink::kFollow, kNotRegularFile},
      {"folder", 100, FinalLink::kFollow, EISDIR},
      {"link", 100, FinalLink::kFollow, 0},
      {"link", 100, FinalLink::kRefuse, ELOOP},
      {"missing", 100, FinalLink::kFollow, ENOENT},
  };
  for (const Case& c : cases) {
    // The sentinel shows that any error leaves the output string as it was.
    std::string bytes = "untouched";
    EXPECT_EQ(ReadRegularFile(m_root + c.name, c.limit, bytes, c.link), c.error) << c.name;
    EXPECT_EQ(bytes, c.error == 0 ? "0123456789" : "untouched") << c.name;
  }
}

TEST_F(FileIoTest, ReplaceKeepsModeAndLeavesNoTemporaryFile) {
  Write("file", "old");
  ASSERT_EQ(chmod((m_root + "file").c_str(), 0604), 0);
  struct stat before {};
  ASSERT_EQ(stat((m_root + "file").c_str(), &before), 0);
  // Passing the earlier stat lets the replacement carry over the old file's mode.
  ASSERT_EQ(ReplaceFile(m_root + "file", "new", &before), 0);
  std::string bytes;
  ASSERT_EQ(ReadRegularFile(m_root + "file", 100, bytes), 0);
  EXPECT_EQ(bytes, "new");
  struct stat after {};
  ASSERT_EQ(stat((m_root + "file").c_str(), &after), 0);
  // Masking with 07777 compares permission and special bits and drops the file-type bits.
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_FALSE(std::filesystem::exists(m_root + "file.tmp"));
}

TEST_F(FileIoTest, LockGivesUpOnAHolderThatNeverLetsGo) {
  Write("lock", "");
  // flock belongs to the open file description, so the second open below contends with this one
  // even within one process.
  const int held = open((m_root + "lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const FileDescriptor other(open((m_root + "lock").c_str(), O_RDONLY | O_CLOEXEC));
  // ETIMEDOUT while the other description holds the lock; once closing it releases the lock, the
  // same call gives 0.
  EXPECT_EQ(LockWithin(other.Get(), 50), ETIMEDOUT);
  close(held);
  EXPECT_EQ(LockWithin(other.Get(), 50), 0);
}

TEST(DecimalTextTest, WritesAndParsesNumbers) {
  EXPECT_EQ(DecimalText(-2147483648LL), u"-2147483648");
  EXPECT_EQ(DecimalTextUtf8(4097), "4097");
  struct Case {
    const char* text;
    std::uint64_t max;
    unsigned base;
    std::optional<std::uint64_t> value;
  };
  // Text must be bare digits of the base, with no sign, space or prefix, and no greater than max;
  // 120 against max 119 fails, and 2^64 fails instead of wrapping while UINT64_MAX passes.
  const Case cases[] = {
      {"119", 119, 10, 119},
      {"120", 119, 10, std::nullopt},
      {"", 9, 10, std::nullopt},
      {"-1", 9, 10, std::nullopt},
      {"+1", 9, 10, std::nullopt},
      {" 1", 9, 10, std::nullopt},
      {"fF", 255, 16, 255},
      {"0x1", 255, 16, std::nullopt},
      {"18446744073709551616", UINT64_MAX, 10, std::nullopt},
      {"18446744073709551615", UINT64_MAX, 10, UINT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUnsigned(c.text, c.max, c.base), c.value) << c.text;
}

TEST(Utf8SequenceTest, EachCallerSeesWhereAndWhyASequenceIsBad) {
  struct Case {
    const char* bytes;
    char32_t codePoint;
    std::size_t length;
    bool valid;
  };
  // Each invalid row still reports its own length, so a caller knows how many bytes to step over
  // before decoding resumes.
  const Case cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9", U'\u00E9', 2, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xC0\xAF", 0xFFFD, 2, false},
      {"\xE2\x82", 0xFFFD, 2, false},
      {"\xED\xA0\x80", 0xFFFD, 3, false},
      {"\xFF", 0xFFFD, 1, false},
      {"\xE2X", 0xFFFD, 1, false},
  };
  for (const Case& c : cases) {
    const Utf8Sequence sequence = DecodeUtf8Sequence(c.bytes, 0);
    EXPECT_EQ(sequence.codePoint, c.codePoint) << c.bytes;
    EXPECT_EQ(sequence.length, c.length) << c.bytes;
    EXPECT_EQ(sequence.valid, c.valid) << c.bytes;
  }
}

class PublishedTableHazardTest : public test::RuntimeFolderTest {};

// A live process whose table is a FIFO or a link to a device must not hold or flood the
// lookup of every other process.
TEST_F(PublishedTableHazardTest, TableThatIsNoRegularFileIsSkipped) {
  // Process ids are appended directly, so the folder is expected to end in a separator.
  const std::string folder = ProcessLink::Instance().Folder();
  ASSERT_FALSE(folder.empty());
  for (const char* kind : {"fifo", "zero"}) {
    SCOPED_TRACE(kind);
    int ready[2];
    // The pipe holds the parent back until the child has taken its lock and created its table.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    // The child poses as a live process: it holds its lock exclusively and publishes a FIFO or a
    // link to a device as its table.
    if (other == 0) {
      const std::string own = folder + DecimalTextUtf8(getpid());
      const int fd = open((own + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
      flock(fd, LOCK_EX);
      if (std::string(kind) == "fifo") {
        mkfifo((own + ".windows").c_str(), 0600);
      } else {
        symlink("/dev/zero", (own + ".windows").c_str());
      }
      (void)!write(ready[1], "x", 1);
      // Keeps the lock held until the parent kills this child.
      pause();
      _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // The lookup runs in its own process so that a hang can be ended by the alarm.
    const pid_t finder = fork();
    if (finder == 0) {
      // If the lookup hangs, SIGALRM's default action ends the process after 10 seconds, and
      // WIFEXITED then fails below.
      alarm(10);
      // No process has this title, so a lookup that skipped the bad table returns 0.
      _exit(FindTopLevelWindow(u"Tolvane PV37_Hid") == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(finder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lookup hung or failed";
    // Killing and reaping the child releases its lock before the next kind is tried.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
  }
}

}  // namespace
}  // namespace platform
