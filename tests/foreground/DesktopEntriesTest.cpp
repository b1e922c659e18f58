/*
 * Checks how desktop entry files become program names. ProgramOfExec picks the program out of an
 * Exec line, and ParseDesktopEntry reads only the main group. DesktopEntries looks an app id up
 * across a list of folders. ProgramOfWindow is expected to prefer the process behind a window,
 * read from a FakeProc tree, over the window's app id. The ApplicationFolder fixture writes
 * .desktop files into a temporary folder that the lookups then scan.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakeProc.h"
#include "platform/Text.h"
#include "platform/foreground/DesktopEntries.h"
#include "tests/support/TempFolder.h"

using namespace std::string_literals;

namespace {

// Each case pairs an Exec line with the program expected from it. A quoted path keeps its spaces
// and escaped quotes. An env prefix and its NAME=value words are passed over, so "env
// WINEPREFIX=... wine ..." gives "wine". A bare "env" gives an empty name.
TEST(DesktopEntries, ExecLinesNameTheirProgram) {
  const struct {
    const char* exec;
    const char* program;
  } cases[] = {
      {"foot", "foot"},
      {"/usr/bin/firefox-esr %u", "firefox-esr"},
      {"\"/opt/My Game/bin/game.x86_64\" --fullscreen", "game.x86_64"},
      {"\"/opt/quote\\\"d/run\"", "run"},
      {"env WINEPREFIX=/home/u/.wine wine C:\\\\Games\\\\game.exe", "wine"},
      {"/usr/bin/env GDK_BACKEND=x11 /usr/bin/tool", "tool"},
      {"   spaced   out  ", "spaced"},
      {"", ""},
      {"env", ""},
  };
  // The exec text is streamed after the check so that a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(platform::ProgramOfExec(c.exec), c.program) << c.exec;
}

TEST(DesktopEntries, OnlyTheMainGroupCounts) {
  // An Exec sits in an action group before the main group and in another group after it; only the
  // [Desktop Entry] one may count. Spaces around "=" and the trailing \r are expected to be
  // dropped.
  const auto entry = platform::ParseDesktopEntry(
      "# comment\n[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=Game\n"
      "Exec = /usr/games/game\r\nStartupWMClass=GameWindow\n[Other]\nExec=also-wrong\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->exec, "/usr/games/game");
  EXPECT_EQ(entry->startupWmClass, "GameWindow");
  // Text with no [Desktop Entry] group, or no text at all, is expected to give no entry.
  EXPECT_FALSE(platform::ParseDesktopEntry("[Desktop Action x]\nExec=a\n"));
  EXPECT_FALSE(platform::ParseDesktopEntry(""));
}

class ApplicationFolder : public ::testing::Test {
 protected:
  // The temporary ofstream closes at the end of the statement, so the file is complete before any
  // lookup reads it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_folder.Path() + "/" + name) << text;
  }
  testsupport::TempFolder m_folder;
};

TEST_F(ApplicationFolder, AppIdsBecomeProgramNames) {
  Write("org.example.Viewer.desktop", "[Desktop Entry]\nExec=/usr/bin/viewer %F\n");
  Write("game.desktop", "[Desktop Entry]\nExec=/opt/game/run.sh\nStartupWMClass=GameWin\n");
  Write("Tool.desktop", "[Desktop Entry]\nExec=tool-bin\n");
  // The first folder does not exist and must be passed over. Each folder is given with a trailing
  // slash.
  platform::DesktopEntries entries({"/nonexistent/", m_folder.Path() + "/"});
  EXPECT_EQ(entries.MatchNameOfApp("org.example.Viewer"), "viewer");
  EXPECT_EQ(entries.MatchNameOfApp("GameWin"), "run.sh") << "by StartupWMClass";
  EXPECT_EQ(entries.MatchNameOfApp("gamewin"), "run.sh") << "X11 classes differ in case";
  EXPECT_EQ(entries.MatchNameOfApp("tool"), "tool-bin") << "file name without regard to case";
  EXPECT_EQ(entries.MatchNameOfApp("unknown.App"), "unknown.App") << "no desktop file";
  // With no matching desktop file the app id comes back unchanged, and an id holding ".." must not
  // reach outside the folder.
  EXPECT_EQ(entries.MatchNameOfApp("../game"), "../game") << "never a path outside the folder";
}

TEST_F(ApplicationFolder, ProcessWinsOverAppId) {
  Write("viewer.desktop", "[Desktop Entry]\nExec=viewer\n");
  platform::DesktopEntries entries({m_folder.Path() + "/"});
  foreground_test::FakeProc proc;
  // Process 801 is a Wine preloader whose command line names Game.exe, so the process name is
  // expected to win over the app id "viewer".
  proc.AddProcess(801, "/usr/lib/wine/wine64-preloader", "C:\\\\x\\\\Game.exe\0"s);
  const auto byProcess = platform::ProgramOfWindow(801, "viewer", entries, proc.Root());
  ASSERT_TRUE(byProcess);
  EXPECT_EQ(platform::Utf16ToUtf8(byProcess->matchName), "Game.exe");
  // Pid 0 stands for no process, so the name falls back to the app id and the reported pid stays
  // 0.
  const auto byAppId = platform::ProgramOfWindow(0, "viewer", entries, proc.Root());
  ASSERT_TRUE(byAppId);
  EXPECT_EQ(byAppId->pid, 0);
  EXPECT_EQ(platform::Utf16ToUtf8(byAppId->matchName), "viewer");
  // With no pid and an empty app id there is nothing to name.
  EXPECT_FALSE(platform::ProgramOfWindow(0, "", entries, proc.Root()));
}

}  // namespace
