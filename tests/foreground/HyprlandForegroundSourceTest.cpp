/*
 * Tests Hyprland foreground tracking. The first tests cover parsing of activewindow replies and of
 * event lines. The fixture tests run HyprlandForegroundSource against FakeHyprland, whose
 * FakeUnixServers play the request and event sockets. FakeProc supplies process 701 (foot) and 702
 * (a Wine preloader running GAME.EXE). The fixture counts "j/activewindow" requests so tests can
 * check that the source asks again only after a focus event. FoundThroughItsSignature checks how
 * the instance folder is found from the environment.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "FakeProc.h"
#include "FakeUnixServer.h"
#include "TestData.h"
#include "platform/Text.h"
#include "platform/foreground/HyprlandForegroundSource.h"
#include "platform/foreground/HyprlandIpc.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

using namespace std::string_literals;
namespace hyprland = platform::hyprland;

namespace {

TEST(HyprlandIpc, ActiveWindowReplies) {
  const auto game =
      hyprland::ParseActiveWindow(foreground_test::DataFile("hyprland-activewindow.json"));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->pid, 702);
  EXPECT_EQ(game->windowClass, "steam_app_1234");

  // A reply names a window only when it is a complete JSON object whose fields have the right
  // types; a class alone is enough.
  const struct {
    const char* what;
    const char* reply;
    bool named;
  } cases[] = {
      {"no window active", "{}", false},
      {"an error text instead of JSON", "unknown request", false},
      {"class only", R"({"class":"foot"})", true},
      {"pid of the wrong type", R"({"pid":"12"})", false},
      {"cut off", R"({"pid": 12, "class": "fo)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hyprland::ParseActiveWindow(c.reply).has_value(), c.named) << c.what;
  }
}

TEST(HyprlandIpc, EventsThatMoveTheFocus) {
  // The event name before ">>" must match exactly; "activewindowfoo" must not count.
  EXPECT_TRUE(hyprland::ChangesActiveWindow("activewindow>>foot,~"));
  EXPECT_TRUE(hyprland::ChangesActiveWindow("activewindowv2>>55d0c2a0e1b0"));
  EXPECT_TRUE(hyprland::ChangesActiveWindow("closewindow>>55d0c2a0e1b0"));
  EXPECT_FALSE(hyprland::ChangesActiveWindow("workspace>>2"));
  EXPECT_FALSE(hyprland::ChangesActiveWindow("activewindowfoo>>1"));
  EXPECT_FALSE(hyprland::ChangesActiveWindow(""));
}

// Hyprland's request and event sockets, played by the test.
class FakeHyprland : public ::testing::Test {
 protected:
  // The request socket answers each request with the current activeWindow and then closes the
  // connection.
  FakeHyprland()
      : m_requests(m_folder.Path() + "/.socket.sock",
                   [this](std::string& received, bool& closeAfter) {
                     closeAfter = true;
                     // Only an exact "j/activewindow" is counted. Clearing received means each
                     // request is judged on its own.
                     if (received == "j/activewindow") ++requests;
                     received.clear();
                     std::lock_guard lock(m_mutex);
                     // Returned under m_mutex because SetActive changes it from the test thread.
                     return activeWindow;
                   }),
        m_events(m_folder.Path() + "/.socket2.sock", [](std::string&, bool&) { return ""s; }) {
    m_proc.AddProcess(701, "/usr/bin/foot", "foot\0"s);
    m_proc.AddProcess(702, "/opt/proton/files/bin/wine64-preloader", "Z:\\Game\\GAME.EXE\0"s);
  }
  // Sets the JSON that the next request will be answered with.
  void SetActive(const std::string& reply) {
    std::lock_guard lock(m_mutex);
    activeWindow = reply;
  }
  // Names the current program, or "(nothing)" when Current gives none.
  std::string Named() {
    const auto program = m_source.Current();
    return program ? platform::Utf16ToUtf8(program->matchName) : "(nothing)";
  }

  // Members are built in order: the folders come before the servers and the source that use their
  // paths. The source is declared last, so it is destroyed before the servers.
  testsupport::TempFolder m_folder;
  foreground_test::FakeProc m_proc;
  std::mutex m_mutex;
  std::string activeWindow = R"({"pid":701,"class":"foot"})";
  std::atomic<int> requests = 0;
  foreground_test::FakeUnixServer m_requests;
  foreground_test::FakeUnixServer m_events;
  // The instance folder is passed with a trailing slash, beside the proc root.
  platform::HyprlandForegroundSource m_source{m_folder.Path() + "/", m_proc.Root()};
};

// The first Current after Follow(true) asks once; a second call with no event between must not ask
// again.
TEST_F(FakeHyprland, AsksOnlyAfterAFocusEvent) {
  m_source.Follow(true);
  EXPECT_EQ(Named(), "foot");
  EXPECT_EQ(Named(), "foot");
  EXPECT_EQ(requests, 1) << "no event, no request";

  SetActive(foreground_test::DataFile("hyprland-activewindow.json"));
  // Three events in one push, two of which move the focus, are expected to cause a single request.
  m_events.Push("workspace>>2\nactivewindow>>steam_app_1234,Game\nactivewindowv2>>55d0c2a0e1b0\n");
  EXPECT_EQ(Named(), "GAME.EXE");
  EXPECT_EQ(requests, 2) << "one request for several events";

  SetActive("{}");
  // The "{}" reply means no active window, so nothing is named.
  m_events.Push("closewindow>>55d0c2a0e1b0\nactivewindow>>,\n");
  EXPECT_EQ(Named(), "(nothing)");

  // After Follow(false) nothing is named.
  m_source.Follow(false);
  EXPECT_EQ(Named(), "(nothing)");
}

TEST_F(FakeHyprland, EventLineSplitAcrossTicks) {
  m_source.Follow(true);
  // This first call makes the initial request, so any later request can come only from an event.
  Named();
  SetActive(R"({"pid":702})");
  // "activewindo" is not a whole line yet, so the previous name "foot" must stay until "wv2>>1\n"
  // completes "activewindowv2>>1".
  m_events.Push("activewindo");
  EXPECT_EQ(Named(), "foot");
  m_events.Push("wv2>>1\n");
  EXPECT_EQ(Named(), "GAME.EXE");
}

TEST_F(FakeHyprland, AppWithoutProcessIsNamedByItsClass) {
  // Pid -1 has no process, so the class names the program.
  SetActive(R"({"pid":-1,"class":"org.example.Viewer"})");
  m_source.Follow(true);
  EXPECT_EQ(Named(), "org.example.Viewer");
}

TEST_F(FakeHyprland, FoundThroughItsSignature) {
  // The instance folder lies under the runtime folder as hypr/<signature>/.
  testsupport::TempFolder runtime;
  mkdir((runtime.Path() + "/hypr").c_str(), 0700);
  const std::string instance = runtime.Path() + "/hypr/abc_123";
  // A symlink to m_folder, so the expected path lies under hypr/.
  std::filesystem::create_directory_symlink(m_folder.Path(), instance);
  testsupport::ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", runtime.Path());
  environment.Set("HYPRLAND_INSTANCE_SIGNATURE", "abc_123");
  EXPECT_EQ(platform::HyprlandForegroundSource::InstanceFolder(), instance + "/");
  // A signature holding ".." is rejected, and one with no folder gives "" as well.
  environment.Set("HYPRLAND_INSTANCE_SIGNATURE", "../abc_123");
  EXPECT_EQ(platform::HyprlandForegroundSource::InstanceFolder(), "");
  environment.Set("HYPRLAND_INSTANCE_SIGNATURE", "other");
  EXPECT_EQ(platform::HyprlandForegroundSource::InstanceFolder(), "");
}

}  // namespace
