/*
 * Tests how the foreground source follows X11. X11Desktop starts a private Xvfb and plays the
 * window manager over its own xcb connection: it creates windows, sets _NET_WM_PID and the root's
 * _NET_ACTIVE_WINDOW, and announces a manager through _NET_SUPPORTING_WM_CHECK. Other tests check
 * which source OpenForegroundSource picks from the environment, with ScopedEnvironment changing
 * variables for the test. A further test runs the pv37ctl companion in a child process.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <string>

#include "FakeProc.h"
#include "platform/Text.h"
#include "platform/foreground/OpenForegroundSource.h"
#include "platform/foreground/X11ForegroundSource.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/ScopedEnvironment.h"

using namespace std::string_literals;

namespace {

// Plays the window manager's part on an Xvfb server: windows with or without _NET_WM_PID, and
// the root's _NET_ACTIVE_WINDOW.
class X11Desktop : public ::testing::Test {
 protected:
  // The skip must come first. Without Xvfb the server has no name, and the assertion below would
  // fail instead of skipping.
  void SetUp() override {
    if (testsupport::FindProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(m_server.Name().empty()) << "Xvfb did not start";
    m_connection = xcb_connect(m_server.Name().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(m_connection));
    // Windows are made on the first screen's root, the one whose properties the source reads.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
  }
  void TearDown() override {
    if (m_connection) xcb_disconnect(m_connection);
  }

  // only_if_exists is 0, so the server creates the atom when it is new.
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
  }
  void SetCardinal(xcb_window_t window, const char* property, xcb_atom_t type,
                   std::uint32_t value) {
    // One 32-bit item replaces the property's value.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, Atom(property), type, 32, 1,
                        &value);
    // The round trip makes sure the server has applied the change before the source is asked.
    xcb_aux_sync();
  }
  // A window of a program with process id `pid` (0: one that leaves _NET_WM_PID out).
  xcb_window_t Window(std::uint32_t pid) {
    // The window is never mapped. Only its id and properties matter to the source.
    const xcb_window_t window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (pid) SetCardinal(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, pid);
    xcb_aux_sync();
    return window;
  }
  void Activate(xcb_window_t window) {
    SetCardinal(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, window);
  }
  void AnnounceWindowManager() {
    // A plain window that exists is enough for the check; the source only becomes x11 after this.
    SetCardinal(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, Window(0));
  }
  // GetInputFocus is used only as a round trip; its reply is freed unread.
  void xcb_aux_sync() {
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  }

  testsupport::PrivateXServer m_server{{"-screen", "0", "640x480x24"}};
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = 0;
};

std::string NameOf(const std::optional<platform::ForegroundProgram>& program) {
  return program ? platform::Utf16ToUtf8(program->matchName) : "(nothing)";
}

TEST_F(X11Desktop, FollowsTheActiveWindowsProgram) {
  foreground_test::FakeProc proc;
  proc.AddProcess(501, "/usr/bin/foot", "foot\0"s);
  // The tests expect the match name of a wine process to be the last part of the Windows path in
  // its command line: FOO.EXE.
  proc.AddProcess(502, "/opt/proton/files/bin/wine64-preloader", "Z:\\Games\\Foo\\FOO.EXE\0"s);
  // A window without _NET_WM_PID is named through the server's record of its client: us.
  proc.AddProcess(getpid(), "/usr/bin/plain-client", "plain-client\0"s);

  // proc.Root() makes the source read the fake processes rather than the real ones.
  platform::X11ForegroundSource source(
      m_server.Name(), platform::X11ForegroundSource::Server::kDesktop, proc.Root());
  const xcb_window_t terminal = Window(501);
  const xcb_window_t game = Window(502);
  const xcb_window_t unnamed = Window(0);

  Activate(game);
  // The game is already active, yet nothing is named until Follow(true).
  EXPECT_EQ(NameOf(source.Current()), "(nothing)") << "answers only while following";
  source.Follow(true);

  const struct {
    xcb_window_t active;
    const char* expected;
  } steps[] = {{game, "FOO.EXE"},
               {terminal, "foot"},
               {unnamed, "plain-client"},
               {XCB_WINDOW_NONE, "(nothing)"},
               {game, "FOO.EXE"}};
  for (const auto& step : steps) {
    Activate(step.active);
    EXPECT_EQ(NameOf(source.Current()), step.expected);
  }
  // After Follow(false) nothing is named. After Follow(true) the window that is still active is
  // found again, with no new activation.
  source.Follow(false);
  EXPECT_EQ(NameOf(source.Current()), "(nothing)");
  source.Follow(true);
  EXPECT_EQ(NameOf(source.Current()), "FOO.EXE");
  EXPECT_EQ(source.Name(), "x11");
}

TEST_F(X11Desktop, ChosenWhenAWindowManagerRuns) {
  testsupport::ScopedEnvironment environment;
  environment.Set("WAYLAND_DISPLAY", std::nullopt);
  environment.Set("DISPLAY", m_server.Name());
  // With DISPLAY set but no manager announced, the source is none, and its limitations say a
  // window manager is missing.
  auto bare = platform::OpenForegroundSource();
  EXPECT_EQ(bare->Name(), "none");
  EXPECT_NE(bare->Limitations().find("window manager"), std::string::npos) << bare->Limitations();

  AnnounceWindowManager();
  auto source = platform::OpenForegroundSource();
  EXPECT_EQ(source->Name(), "x11");
  EXPECT_EQ(source->Limitations(), "");
}

// The companion asks as the service does and says what it found.
TEST_F(X11Desktop, CompanionNamesTheProgramInFront) {
  AnnounceWindowManager();
  Activate(Window(static_cast<std::uint32_t>(getpid())));
  // The companion sees only this X server. The other desktop variables are empty, and the session
  // bus address points to a path that does not exist.
  const std::vector<std::string> session{
      "DISPLAY=" + m_server.Name(), "WAYLAND_DISPLAY=", "SWAYSOCK=", "HYPRLAND_INSTANCE_SIGNATURE=",
      "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"};
  testsupport::ChildProcess companion({std::string(PV37_STAGE_DIR) + "/pv37ctl", "foreground"},
                                      session);
  std::string output;
  while (const auto line = companion.ReadLine()) output += *line + "\n";
  EXPECT_EQ(companion.Wait(), 0);
  EXPECT_NE(output.find("backend:     x11\n"), std::string::npos) << output;
  EXPECT_NE(output.find("program:     process " + std::to_string(getpid())), std::string::npos)
      << output;
  // The window's pid is this test process, so the companion names the test binary itself.
  EXPECT_NE(output.find("match name:  foreground_tests\n"), std::string::npos) << output;

  testsupport::ChildProcess without(
      {std::string(PV37_STAGE_DIR) + "/pv37ctl", "foreground"},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SWAYSOCK=", "HYPRLAND_INSTANCE_SIGNATURE=",
       "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
  output.clear();
  while (const auto line = without.ReadLine()) output += *line + "\n";
  // Exit status 1 tells scripts that no desktop backend was found; x11 found exits 0.
  EXPECT_EQ(without.Wait(), 1) << "scripts can tell an unsupported desktop";
  EXPECT_NE(output.find("unsupported: no desktop session"), std::string::npos) << output;
}

TEST(ForegroundChoice, SaysWhyWithoutADesktop) {
  testsupport::ScopedEnvironment environment;
  // Nothing hints at a desktop, so the source is none and Current() stays empty even while
  // following.
  for (const char* name :
       {"WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE"}) {
    environment.Set(name, std::nullopt);
  }
  auto source = platform::OpenForegroundSource();
  EXPECT_EQ(source->Name(), "none");
  EXPECT_NE(source->Limitations().find("neither WAYLAND_DISPLAY nor DISPLAY"), std::string::npos);
  source->Follow(true);
  EXPECT_FALSE(source->Current());
}

TEST(ForegroundChoice, UnknownWaylandCompositorKeepsItsXServer) {
  testsupport::ScopedEnvironment environment;
  // A Wayland display with no known compositor still has an X server, so the source falls back to
  // xwayland.
  environment.Set("WAYLAND_DISPLAY", "no-such-compositor");
  environment.Set("DISPLAY", ":987");
  environment.Set("SWAYSOCK", std::nullopt);
  environment.Set("HYPRLAND_INSTANCE_SIGNATURE", std::nullopt);
  auto source = platform::OpenForegroundSource();
  EXPECT_EQ(source->Name(), "xwayland");
  EXPECT_NE(source->Limitations().find("native Wayland windows are not seen"), std::string::npos);
  source->Follow(true);
  EXPECT_FALSE(source->Current()) << "no Xwayland runs for :987, so nothing is started or asked";
}

}  // namespace
