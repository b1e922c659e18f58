/*
 * Tests ProgramOfProcess on a FakeProc tree. Native programs are expected to be named by the base
 * name of their exe link, and Wine processes by the first Windows .exe argument. A process with an
 * unreadable link is named by its first argument. The current process is checked against the real
 * /proc, and WindowsExecutableOf is checked on raw command lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "FakeProc.h"
#include "platform/Text.h"
#include "platform/foreground/ProcessProgram.h"

using namespace std::string_literals;

namespace {

// One invented process per case, with its expected name or nullptr.
struct ProcessCase {
  const char* what;
  std::string executable;  // target of the exe link; empty for none
  std::string commandLine;
  const char* expected;  // nullptr: nothing known
};

TEST(ProcessProgram, NamesEachKindOfProcess) {
  // Notable cases: the " (deleted)" suffix is stripped; mono's .exe argument does not count
  // because mono is no Wine program; a bare ".exe" names nothing.
  const ProcessCase cases[] = {
      {"native program", "/usr/bin/foot", "foot\0--server\0"s, "foot"},
      {"Proton game", "/home/u/.steam/proton/files/bin/wine64-preloader",
       "Z:\\home\\u\\Games\\Foo\\FOO.EXE\0-dx11\0"s, "FOO.EXE"},
      {"wine started from a shell", "/usr/lib/wine/wine64", "/usr/bin/wine\0D:/Games/bar.exe\0"s,
       "bar.exe"},
      {"first .exe wins", "/usr/lib/wine/wine-preloader",
       "C:\\windows\\start.exe\0C:\\Games\\game.exe\0"s, "start.exe"},
      {"Wine's own server has no .exe", "/usr/lib/wine/wineserver", "/usr/bin/wineserver\0"s,
       "wineserver"},
      {"an .exe argument of a native program is not its name", "/usr/bin/mono", "mono\0app.exe\0"s,
       "mono"},
      {"\".exe\" alone is no program", "/usr/lib/wine/wine64", "wine64\0.exe\0"s, "wine64"},
      {"replaced while running", "/home/u/game/run.x86_64 (deleted)", "./run.x86_64\0"s,
       "run.x86_64"},
      {"unreadable exe link, first argument", "", "/usr/lib/other/thing\0--flag\0"s, "thing"},
      {"unreadable exe link, Windows program", "", "C:\\Games\\Quux.Exe\0"s, "Quux.Exe"},
      {"nothing readable", "", ""s, nullptr},
  };
  foreground_test::FakeProc proc;
  int pid = 100;
  // The processes get pids 101, 102, ... in order; the counter is reset to 100 below so each case
  // checks its own pid.
  for (const auto& c : cases) proc.AddProcess(++pid, c.executable, c.commandLine);
  pid = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto program = platform::ProgramOfProcess(++pid, proc.Root());
    if (!c.expected) {
      EXPECT_FALSE(program);
      continue;
    }
    ASSERT_TRUE(program);
    EXPECT_EQ(program->pid, pid);
    EXPECT_EQ(platform::Utf16ToUtf8(program->matchName), c.expected);
  }
}

TEST(ProcessProgram, GoneOrInvalidProcessIsNothing) {
  foreground_test::FakeProc proc;
  EXPECT_FALSE(platform::ProgramOfProcess(4321, proc.Root()));
  // Pid 0 and -1 have no entry and must give nothing.
  EXPECT_FALSE(platform::ProgramOfProcess(0, proc.Root()));
  EXPECT_FALSE(platform::ProgramOfProcess(-1, proc.Root()));
}

TEST(ProcessProgram, RealProcessIsNamedByItsExecutable) {
  // Uses the default root, the real /proc. The expected name is this test binary's file name.
  const auto program = platform::ProgramOfProcess(getpid());
  ASSERT_TRUE(program);
  EXPECT_EQ(platform::Utf16ToUtf8(program->matchName), "foreground_tests");
}

TEST(ProcessProgram, WindowsExecutableSplitsAtBothSeparators) {
  // The name is taken after the last separator of either kind, so "Z:\a/b\c/Game.exe" gives
  // "Game.exe".
  EXPECT_EQ(platform::WindowsExecutableOf("Z:\\a/b\\c/Game.exe\0"s), "Game.exe");
  EXPECT_EQ(platform::WindowsExecutableOf("nothing\0here"s), "");
  // A later argument is found; a path that ends in a separator has no name.
  EXPECT_EQ(platform::WindowsExecutableOf("ends\0with\0game.EXE"s), "game.EXE");
  EXPECT_EQ(platform::WindowsExecutableOf("C:\\dir.exe\\"s), "");
}

}  // namespace
