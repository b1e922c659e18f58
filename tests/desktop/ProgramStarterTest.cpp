#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/desktop/ProgramStarter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Programs started here report over a FIFO what they were given: their arguments and the
// descriptors they hold. The test holds the FIFO open for reading and writing, so it never
// blocks and never sees an end.
class ProgramStarterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_fifo = m_folder + "/report";
    ASSERT_EQ(mkfifo(m_fifo.c_str(), 0600), 0);
    m_reader = open(m_fifo.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(m_reader, 0);
    m_environment.Set("PV37_TEST_FIFO", m_fifo);
    // The desktop's opener is a stand-in that reports its arguments.
    fs::create_directories(m_folder + "/bin");
    WriteScript(m_folder + "/bin/xdg-open", true);
    const char* path = std::getenv("PATH");
    m_environment.Set("PATH", m_folder + "/bin:" + (path ? path : ""));
    // Injected commands would name files relative to here.
    m_previousFolder = fs::current_path();
    fs::current_path(m_folder);
  }
  void TearDown() override {
    fs::current_path(m_previousFolder);
    if (m_reader >= 0) close(m_reader);
  }

  static void WriteScript(const std::string& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\n{ echo \"args $#:$*\"; ls /proc/self/fd; echo end; } > "
                           "\"$PV37_TEST_FIFO\"\n";
    chmod(path.c_str(), executable ? 0700 : 0600);
  }

  // What the started program reported; nullopt when nothing came within the time.
  std::optional<std::string> Report() {
    std::string text;
    while (text.find("end\n") == std::string::npos) {
      pollfd entry{m_reader, POLLIN, 0};
      if (poll(&entry, 1, 10000) <= 0) return std::nullopt;
      char chunk[512];
      const ssize_t n = read(m_reader, chunk, sizeof chunk);
      if (n > 0) text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
  }

  testsupport::TempFolder m_temp;
  const std::string m_folder = m_temp.Path();
  testsupport::ScopedEnvironment m_environment;
  std::string m_fifo;
  fs::path m_previousFolder;
  int m_reader = -1;
};

TEST_F(ProgramStarterTest, ExecutableRunsWithNoArgumentsNoInheritedDescriptorsAndNoZombie) {
  const std::string program = m_folder + "/game";
  WriteScript(program, true);
  // A descriptor left inheritable by mistake, at a number nothing else uses.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_EQ(dup2(pipeEnds[0], 57), 57);
  EXPECT_EQ(platform::StartProgram(program), platform::StartOutcome::kStarted);
  const std::optional<std::string> report = Report();
  close(57);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  ASSERT_TRUE(report.has_value()) << "the program never ran";
  EXPECT_EQ(report->rfind("args 0:\n", 0), 0u) << *report;
  EXPECT_EQ(report->find("\n57\n"), std::string::npos) << *report;
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "nothing is left for the caller to reap";
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProgramStarterTest, OtherFilesGoToTheOpenerAsOneArgument) {
  const std::string document = m_folder + "/read me; touch pwned";
  std::ofstream(document) << "text";
  EXPECT_EQ(platform::StartProgram(document), platform::StartOutcome::kHandedToOpener);
  const std::optional<std::string> report = Report();
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->rfind("args 1:" + document + "\n", 0), 0u) << *report;
  EXPECT_FALSE(fs::exists(m_folder + "/pwned"));
}

TEST_F(ProgramStarterTest, StoredPathsWithShellCharactersStartNothingElse) {
  const std::string marker = m_folder + "/pwned";
  // An executable whose own name holds shell syntax runs as itself and nothing more.
  const std::string oddName = m_folder + "/run; touch pwned $(touch pwned)";
  WriteScript(oddName, true);
  EXPECT_EQ(platform::StartProgram(oddName), platform::StartOutcome::kStarted);
  ASSERT_TRUE(Report().has_value());
  const std::string missing[] = {
      "; touch " + marker,
      "$(touch " + marker + ")",
      "`touch " + marker + "`",
      m_folder + "/game && touch " + marker,
      m_folder + "/no such folder/game",
      "",
  };
  for (const std::string& path : missing) {
    EXPECT_EQ(platform::StartProgram(path), platform::StartOutcome::kNotFound) << path;
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ProgramStarterTest, FoldersAreNotStarted) {
  EXPECT_EQ(platform::StartProgram(m_folder), platform::StartOutcome::kNotFound);
}

}  // namespace
