/*
 * Tests SwayForegroundSource against FakeSway, a server on a Unix socket in a temporary folder
 * that answers SUBSCRIBE and GET_TREE the way sway does. FakeProc supplies three processes (601
 * foot, 602 a wine game, 603 firefox) for the source to name. Each test calls Follow(true), pushes
 * raw event bytes through the server and reads the result with Named(). The tests expect every
 * Current() call to read whatever has arrived on the socket since the last call.
 */
#include <gtest/gtest.h>

#include "FakeProc.h"
#include "FakeUnixServer.h"
#include "platform/Text.h"
#include "platform/foreground/SwayForegroundSource.h"
#include "platform/foreground/SwayIpc.h"
#include "tests/support/TempFolder.h"

using namespace std::string_literals;
namespace sway = platform::sway;

namespace {

// Builds a GET_TREE reply with one focused window in one workspace; the window's id and pid are
// both focusedPid, so Tree(602) puts the wine game in front.
std::string Tree(int focusedPid) {
  return R"({"type":"root","nodes":[{"type":"workspace","nodes":[{"id":)" +
         std::to_string(focusedPid) + R"(,"type":"con","focused":true,"pid":)" +
         std::to_string(focusedPid) + R"(,"app_id":"x"}]}]})";
}

// Frames a window event exactly as sway writes it to the socket; id and pid are the same number,
// as in Tree, so a pid names a window.
std::string FocusEvent(const char* change, int pid, const char* appId = "x") {
  return sway::EncodeMessage(sway::kWindowEvent,
                             R"({"change":")"s + change + R"(","container":{"id":)" +
                                 std::to_string(pid) + R"(,"pid":)" + std::to_string(pid) +
                                 R"(,"app_id":")" + appId + R"("}})");
}

// sway's side of the socket: answers SUBSCRIBE and GET_TREE as sway does.
class FakeSway : public ::testing::Test {
 protected:
  FakeSway()
      : m_server(m_folder.Path() + "/sway.sock", [this](std::string& received, bool&) {
          // received holds every byte that has arrived. TakeMessage removes each whole message
          // from its front and leaves a partial one for the next call, so one reply can answer
          // several requests sent together.
          std::string reply;
          sway::Message message;
          while (sway::TakeMessage(received, message) == sway::Framing::kMessage) {
            if (message.type == sway::kSubscribe) {
              // The payloads are kept so tests can check what was subscribed and count the
              // subscriptions, one per connection.
              subscriptions.push_back(message.payload);
              reply += sway::EncodeMessage(sway::kSubscribe, R"({"success": true})");
            } else if (message.type == sway::kGetTree) {
              reply += sway::EncodeMessage(sway::kGetTree, tree);
            }
          }
          return reply;
        }) {
    // 602 runs under the wine preloader, and the tests expect its name to be the last part of the
    // Windows path in its command line: Game.exe.
    m_proc.AddProcess(601, "/usr/bin/foot", "foot\0"s);
    m_proc.AddProcess(602, "/usr/lib/wine/wine64-preloader", "C:\\Games\\Game.exe\0"s);
    m_proc.AddProcess(603, "/usr/bin/firefox", "firefox\0"s);
  }

  std::string Named() {
    const auto program = m_source.Current();
    return program ? platform::Utf16ToUtf8(program->matchName) : "(nothing)";
  }

  // Members are built in declaration order. The folder gives the socket path, tree and
  // subscriptions exist before the server's handler can use them, and the source comes last.
  testsupport::TempFolder m_folder;
  foreground_test::FakeProc m_proc;
  std::string tree = Tree(601);
  std::vector<std::string> subscriptions;
  foreground_test::FakeUnixServer m_server;
  platform::SwayForegroundSource m_source{m_folder.Path() + "/sway.sock", m_proc.Root()};
};

TEST_F(FakeSway, FollowsFocusEventsAfterTheTree) {
  EXPECT_EQ(Named(), "(nothing)");
  EXPECT_EQ(m_server.Connections(), 0) << "no connection while not following";
  m_source.Follow(true);
  // Follow(true) connects, subscribes to window events and reads the tree at once, so the first
  // answer comes from the tree and not from an event.
  EXPECT_EQ(subscriptions, std::vector<std::string>{R"(["window"])"});
  EXPECT_EQ(Named(), "foot");

  m_server.Push(FocusEvent("focus", 602));
  m_server.Push(FocusEvent("title", 603));
  EXPECT_EQ(Named(), "Game.exe") << "a title change of another window moves no focus";

  // Two focus changes between ticks: the last one counts.
  m_server.Push(FocusEvent("focus", 603) + FocusEvent("focus", 601));
  EXPECT_EQ(Named(), "foot");

  m_server.Push(FocusEvent("close", 603));
  EXPECT_EQ(Named(), "foot") << "another window closed";
  m_server.Push(FocusEvent("close", 601));
  EXPECT_EQ(Named(), "(nothing)") << "the focused window closed";

  m_source.Follow(false);
  EXPECT_EQ(Named(), "(nothing)");
}

TEST_F(FakeSway, ReconnectsAfterSwayRestarts) {
  m_source.Follow(true);
  EXPECT_EQ(Named(), "foot");
  // The tree changes before the drop, so only the reconnect's GET_TREE can name Game.exe here.
  tree = Tree(602);
  m_server.DropConnections();
  // The tick that finds the connection gone connects again and reads the new tree.
  EXPECT_EQ(Named(), "Game.exe");
}

TEST_F(FakeSway, EventSplitAcrossTicksIsKept) {
  m_source.Follow(true);
  const std::string event = FocusEvent("focus", 603);
  // 20 bytes are the 14-byte header and 6 payload bytes. This Named() must keep them buffered and
  // must not treat them as broken.
  m_server.Push(event.substr(0, 20));
  Named();
  m_server.Push(event.substr(20));
  EXPECT_EQ(Named(), "firefox");
}

TEST_F(FakeSway, GarbageOnTheSocketDropsTheConnection) {
  m_source.Follow(true);
  m_server.Push("this is not sway");
  EXPECT_EQ(Named(), "foot") << "connected again, from the tree";
  // Two subscriptions: the first connection's, and the one made after the garbage broke it.
  EXPECT_EQ(subscriptions.size(), 2u);
}

TEST(SwayUsable, NoSwayAtThePath) {
  testsupport::TempFolder folder;
  std::string error;
  EXPECT_FALSE(platform::SwayForegroundSource::Usable(folder.Path() + "/none.sock", &error));
  EXPECT_NE(error.find("does not answer"), std::string::npos) << error;
}

}  // namespace
