/*
 * Tests the sway IPC helpers without a socket. It checks three things: message framing of a
 * growing byte stream, parsing of recorded window events and trees from tests/foreground/data, and
 * refusal of payloads that are malformed, of the wrong JSON types, or nested too deeply.
 */
#include <gtest/gtest.h>

#include "TestData.h"
#include "platform/foreground/SwayIpc.h"

using namespace std::string_literals;
namespace sway = platform::sway;

namespace {

TEST(SwayIpc, FramingTakesWholeMessagesOnly) {
  const std::string first = sway::EncodeMessage(sway::kGetTree, "{}");
  const std::string second = sway::EncodeMessage(sway::kWindowEvent, R"({"change":"focus"})");
  std::string stream = first + second;
  sway::Message message;

  // Byte by byte, as a slow socket may deliver them.
  std::string arriving;
  // Counts whole messages as they complete. Calling TakeMessage after every byte shows that
  // partial headers and payloads are kept, not dropped or misread.
  int taken = 0;
  for (const char byte : stream) {
    arriving += byte;
    while (sway::TakeMessage(arriving, message) == sway::Framing::kMessage) ++taken;
  }
  // Both messages come out whole, the last one is the window event, and TakeMessage has consumed
  // every byte.
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(message.type, sway::kWindowEvent);
  EXPECT_EQ(message.payload, R"({"change":"focus"})");
  EXPECT_TRUE(arriving.empty());

  // kIncomplete means wait for more bytes; kBroken means the stream can't be sway. first is a
  // 14-byte header plus the 2-byte payload {}, so its first 15 bytes are one byte short. A length
  // field near the 32-bit limit is refused outright rather than awaited.
  const struct {
    const char* what;
    std::string bytes;
    sway::Framing expected;
  } cases[] = {
      {"empty", "", sway::Framing::kIncomplete},
      {"part of the magic", "i3-", sway::Framing::kIncomplete},
      {"wrong magic", "i4-ipc"s + std::string(8, '\0'), sway::Framing::kBroken},
      {"not sway at all", "HTTP/1.1", sway::Framing::kBroken},
      {"header without payload", first.substr(0, 15), sway::Framing::kIncomplete},
      {"length beyond any tree", "i3-ipc\xff\xff\xff\x7f\x04\0\0\0"s, sway::Framing::kBroken},
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    EXPECT_EQ(sway::TakeMessage(bytes, message), c.expected) << c.what;
  }
}

TEST(SwayIpc, RecordedFocusEventsNameTheWindow) {
  const auto native = sway::ParseWindowEvent(foreground_test::DataFile("sway-focus-native.json"));
  // The native event gives the container's id, pid and app id as recorded.
  ASSERT_TRUE(native);
  EXPECT_EQ(native->change, "focus");
  EXPECT_EQ(native->container.id, 5);
  EXPECT_EQ(native->container.pid, 9439);
  EXPECT_EQ(native->container.appId, "pv37.test.native");

  // An Xwayland window has no app id; its X11 class stands in.
  const auto x11 = sway::ParseWindowEvent(foreground_test::DataFile("sway-focus-xwayland.json"));
  ASSERT_TRUE(x11);
  EXPECT_EQ(x11->container.id, 6);
  EXPECT_EQ(x11->container.pid, 9879);
  EXPECT_EQ(x11->container.appId, "pv37-x11");
}

TEST(SwayIpc, RecordedTreeNamesTheFocusedWindow) {
  // The recorded tree names only the focused window's id and pid, which match the Xwayland event
  // above.
  const auto focused = sway::FocusedWindowInTree(foreground_test::DataFile("sway-tree.json"));
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->id, 6);
  EXPECT_EQ(focused->pid, 9879);
}

TEST(SwayIpc, OddPayloadsNameNothing) {
  const struct {
    const char* what;
    const char* payload;
  } trees[] = {
      {"focus on an empty workspace",
       R"({"type":"root","nodes":[{"type":"workspace","focused":true,"nodes":[]}]})"},
      {"not JSON", "{\"nodes\": ["},
      {"not an object", "[1,2,3]"},
      {"children of the wrong type", R"({"nodes":{"focused":true,"pid":5}})"},
      {"pid of the wrong type", R"({"nodes":[{"focused":"yes","pid":"5"}]})"},
  };
  // Each payload is either malformed JSON or JSON with the wrong shape. Each must yield no window
  // rather than a guess; a focused node with no pid, such as a workspace, names nothing.
  for (const auto& tree : trees) {
    EXPECT_FALSE(sway::FocusedWindowInTree(tree.payload)) << tree.what;
  }
  // A floating window is found as well as a tiled one.
  const auto floating = sway::FocusedWindowInTree(
      R"({"nodes":[{"type":"workspace","nodes":[],"floating_nodes":[{"id":9,"focused":true,"pid":77,"app_id":"f"}]}]})");
  ASSERT_TRUE(floating);
  EXPECT_EQ(floating->pid, 77);

  // A window event needs a container object. A missing or non-object container gives no event.
  EXPECT_FALSE(sway::ParseWindowEvent(R"({"change":"focus"})"));
  EXPECT_FALSE(sway::ParseWindowEvent(R"({"change":"focus","container":"x"})"));
  // A container without a pid is still an event, with pid 0.
  const auto withoutPid = sway::ParseWindowEvent(R"({"change":"focus","container":{"id":3}})");
  ASSERT_TRUE(withoutPid);
  EXPECT_EQ(withoutPid->container.pid, 0);
}

TEST(SwayIpc, DeepNestingIsRefusedNotFollowed) {
  std::string deep;
  // 100000 unclosed levels must be refused without following them down.
  for (int i = 0; i < 100000; ++i) deep += R"({"nodes":[)";
  EXPECT_FALSE(sway::FocusedWindowInTree(deep));
  std::string nested;
  // Even well-formed nesting 200 levels deep is refused, although a focused window sits at the
  // bottom, so the depth limit is below 200.
  for (int i = 0; i < 200; ++i) nested += R"({"nodes":[)";
  nested += R"({"focused":true,"pid":1})";
  for (int i = 0; i < 200; ++i) nested += "]}";
  EXPECT_FALSE(sway::FocusedWindowInTree(nested));
}

}  // namespace
