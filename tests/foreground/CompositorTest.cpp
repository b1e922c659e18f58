// Real compositors, headless: the foreground program as the session's windows take the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeadlessCompositor.h"
#include "platform/Text.h"
#include "platform/foreground/LocalSocket.h"
#include "platform/foreground/OpenForegroundSource.h"
#include "platform/foreground/SwayIpc.h"
#include "platform/foreground/WlrToplevelForegroundSource.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::FindProgram;
namespace sway = platform::sway;

// Used as the limit for each single IPC send and read, not for a whole wait.
constexpr int kWaitMs = 20000;

// Gives the program's match name in UTF-8, or "(nothing)" when there is none, so that tests
// compare plain strings.
std::string NameOf(const std::optional<platform::ForegroundProgram>& program) {
  return program ? platform::Utf16ToUtf8(program->matchName) : "(nothing)";
}

// The test's own IPC connections to sway: one subscribed to window events, to await the
// focus changes it causes, and one for commands.
class SwayWatcher {
 public:
  // The constructor waits for the subscription's reply before any window opens, so no focus event
  // that the test later causes can come before the subscription.
  explicit SwayWatcher(const std::string& socketPath) : m_path(socketPath) {
    m_events.Connect(m_path);
    m_events.Send(sway::EncodeMessage(sway::kSubscribe, R"(["window"])"), kWaitMs);
    Next(sway::kSubscribe);
  }

  // True once sway announced the focus of the window with this app id or X11 class.
  bool AwaitFocus(const std::string& name) {
    for (;;) {
      // Each read may wait up to kWaitMs, so the loop goes on as long as events keep arriving.
      const auto message = Next(sway::kWindowEvent);
      if (!message) return false;
      const auto event = sway::ParseWindowEvent(message->payload);
      // Events of other windows and changes other than "focus" are skipped; the match is on the
      // container's appId.
      if (event && event->change == "focus" && event->container.appId == name) return true;
    }
  }

  bool Run(const std::string& command) {
    // Each command has a connection of its own, so its reply cannot mix with the event stream on
    // m_events.
    platform::LocalSocket socket;
    std::string input;
    sway::Message message;
    if (!socket.Connect(m_path) ||
        !socket.Send(sway::EncodeMessage(sway::kRunCommand, command), kWaitMs)) {
      return false;
    }
    // Reads until the buffer holds one whole frame, with at most 1 MiB taken per read.
    while (sway::TakeMessage(input, message) != sway::Framing::kMessage) {
      if (!socket.ReadSome(input, kWaitMs, 1 << 20)) return false;
    }
    // Success is found by searching the reply's JSON for sway's "success": true, spaced as sway
    // writes it.
    return message.payload.find("\"success\": true") != std::string::npos;
  }

 private:
  std::optional<sway::Message> Next(std::uint32_t type) {
    sway::Message message;
    for (;;) {
      const auto framing = sway::TakeMessage(m_input, message);
      // Replies and events of other types are dropped, and the loop takes the next frame from the
      // buffer.
      if (framing == sway::Framing::kMessage && message.type == type) return message;
      if (framing == sway::Framing::kBroken) return std::nullopt;
      // Only an incomplete frame calls for more bytes, with up to 16 MiB taken per read.
      if (framing == sway::Framing::kIncomplete && !m_events.ReadSome(m_input, kWaitMs, 1 << 24)) {
        return std::nullopt;
      }
    }
  }

  std::string m_path;
  platform::LocalSocket m_events;
  // Bytes read from m_events that do not yet make a whole message; they carry over between calls
  // to Next.
  std::string m_input;
};

TEST(HeadlessSwaySession, WaylandAndXWaylandWindowsTakeTheFocusInTurn) {
  if (testsupport::FindProgram("sway").empty())
    GTEST_SKIP() << "sway is not installed (scripts/deps.sh installs it)";
  foreground_test::HeadlessSway session;
  ASSERT_EQ(session.Failure(), "");
  ASSERT_FALSE(session.XDisplay().empty()) << "sway started without Xwayland";

  testsupport::ScopedEnvironment environment;
  environment.Set("SWAYSOCK", session.SocketPath());
  environment.Set("WAYLAND_DISPLAY", session.RuntimeFolder() + session.WaylandDisplay());
  environment.Set("DISPLAY", session.XDisplay());
  // With no Hyprland signature, the sway socket is the only desktop that OpenForegroundSource can
  // find.
  environment.Set("HYPRLAND_INSTANCE_SIGNATURE", std::nullopt);
  auto source = platform::OpenForegroundSource();
  ASSERT_EQ(source->Name(), "sway");
  EXPECT_EQ(source->Limitations(), "");
  source->Follow(true);
  EXPECT_EQ(NameOf(source->Current()), "(nothing)") << "an empty workspace has the focus";

  // The watcher subscribes before the windows open, so the focus events they cause reach it.
  SwayWatcher watcher(session.SocketPath());
  const auto native = session.OpenWindow("pv37-wayland-window", "pv37.test.native");
  ASSERT_TRUE(native) << session.Failure();
  ASSERT_TRUE(watcher.AwaitFocus("pv37.test.native"));
  // The source gives the window's name as the first argument of OpenWindow, while the watcher
  // waits on the second.
  EXPECT_EQ(NameOf(source->Current()), "pv37-wayland-window");

  const auto x11 = session.OpenWindow("pv37-x11-window", "pv37-x11");
  ASSERT_TRUE(x11) << session.Failure();
  ASSERT_TRUE(watcher.AwaitFocus("pv37-x11"));
  EXPECT_EQ(NameOf(source->Current()), "pv37-x11-window");

  // Focus is moved back by sway criteria: app_id for the Wayland window, class for the X11 one.
  ASSERT_TRUE(watcher.Run(R"([app_id="pv37.test.native"] focus)"));
  ASSERT_TRUE(watcher.AwaitFocus("pv37.test.native"));
  EXPECT_EQ(NameOf(source->Current()), "pv37-wayland-window");

  ASSERT_TRUE(watcher.Run(R"([class="pv37-x11"] focus)"));
  ASSERT_TRUE(watcher.AwaitFocus("pv37-x11"));
  EXPECT_EQ(NameOf(source->Current()), "pv37-x11-window");
}

// sway also keeps wlroots' toplevel list, which other wlroots compositors offer alone: the
// activated window's app id, named through its desktop file.
TEST(HeadlessSwaySession, ToplevelListNamesWindowsByTheirDesktopFiles) {
  if (testsupport::FindProgram("sway").empty()) {
    GTEST_SKIP() << "sway is not installed (scripts/deps.sh installs it)";
  }
  foreground_test::HeadlessSway session;
  ASSERT_EQ(session.Failure(), "");
  testsupport::TempFolder data;
  data.Write("applications/pv37.test.native.desktop",
             "[Desktop Entry]\nExec=/usr/bin/pv37-native-program --window\n");
  testsupport::ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", data.Path());
  environment.Set("XDG_DATA_DIRS", data.Path());

  // The source connects straight to the compositor's Wayland socket, without going through sway's
  // IPC.
  platform::WlrToplevelForegroundSource source(session.RuntimeFolder() + session.WaylandDisplay());
  EXPECT_TRUE(platform::WlrToplevelForegroundSource::Usable(session.RuntimeFolder() +
                                                            session.WaylandDisplay()));
  source.Follow(true);
  EXPECT_EQ(NameOf(source.Current()), "(nothing)");

  SwayWatcher watcher(session.SocketPath());
  const auto native = session.OpenWindow("pv37-wayland-window", "pv37.test.native");
  ASSERT_TRUE(native) << session.Failure();
  ASSERT_TRUE(watcher.AwaitFocus("pv37.test.native"));
  // The list's update may reach us after sway's IPC event: each empty command is a round trip
  // that lets sway's loop turn once more, at most a hundred times.
  std::string named;
  // At most a hundred rounds; the loop ends early once the desktop file's program name appears.
  for (int tick = 0; tick < 100 && named != "pv37-native-program"; ++tick) {
    named = NameOf(source.Current());
    if (named != "pv37-native-program") watcher.Run("nop");
  }
  EXPECT_EQ(named, "pv37-native-program");

  const auto x11 = session.OpenWindow("pv37-x11-window", "pv37-x11");
  ASSERT_TRUE(x11) << session.Failure();
  ASSERT_TRUE(watcher.AwaitFocus("pv37-x11"));
  for (int tick = 0; tick < 100 && named != "pv37-x11"; ++tick) {
    named = NameOf(source.Current());
    if (named != "pv37-x11") watcher.Run("nop");
  }
  EXPECT_EQ(named, "pv37-x11") << "an X11 window by its class: no desktop file claims it";
}

// True when an Xwayland process of any user serves `display`.
bool XWaylandServes(const std::string& display) {
  // Each process's cmdline is NUL-separated: the program path, then its first argument, which
  // Xwayland takes as its display name such as ":1". Entries that are not processes give empty
  // reads and never match.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    std::string program, first;
    std::getline(file, program, '\0');
    std::getline(file, first, '\0');
    if (program.ends_with("Xwayland") && first == display) return true;
  }
  return false;
}

// weston tells no client which window has the focus, and without a seat (headless) it focuses
// nothing: the choice falls to its X server alone, which is not started by asking.
TEST(HeadlessWestonSession, UnknownCompositorLeavesItsXServerAlone) {
  if (testsupport::FindProgram("weston").empty())
    GTEST_SKIP() << "weston is not installed (scripts/deps.sh installs it)";
  foreground_test::HeadlessWeston session;
  ASSERT_EQ(session.Failure(), "");

  auto environment = session.Environment();
  // An unreachable bus address and empty sway and Hyprland variables leave the query program no
  // desktop to find other than weston.
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent");
  environment.push_back("SWAYSOCK=");
  environment.push_back("HYPRLAND_INSTANCE_SIGNATURE=");
  testsupport::ChildProcess query(
      foreground_test::AsSessionUser({session.SessionProgram("pv37-foreground-query")}),
      environment);
  // Each empty line written asks the query program once; ReadLine waits up to its default of 20
  // seconds, and "(no answer)" stands in its place.
  const auto ask = [&query] {
    query.WriteLine("");
    return query.ReadLine().value_or("(no answer)");
  };
  // The answer is tab-separated, and only its start is compared.
  const std::string nothingSeen = "xwayland\t-\tnative Wayland windows are not seen";
  std::string answer = ask();
  EXPECT_TRUE(answer.starts_with(nothingSeen)) << answer;
  // The first question comes before any X11 client, so Xwayland must still be absent after it.
  EXPECT_FALSE(XWaylandServes(session.XDisplay())) << "asking started weston's X server";

  const auto x11 = session.OpenWindow("pv37-x11-window", "pv37-x11");
  ASSERT_TRUE(x11) << session.Failure();
  // Opening the X11 window starts weston's X server; the next question must still report nothing.
  EXPECT_TRUE(XWaylandServes(session.XDisplay()));
  answer = ask();
  EXPECT_TRUE(answer.starts_with(nothingSeen))
      << "a window that weston never activated: " << answer;
}

}  // namespace
