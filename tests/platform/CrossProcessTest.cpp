/*
 * Checks that windows are found and messages posted between processes. This process and peer
 * processes, started with the verbs post, serve or broadcast, exchange window handles, and
 * fixed-size wire records travel as datagrams to a per-process socket in a shared folder under
 * TempRoot. Serve turns a peer's ready line into the handles it created. SortedLines collects peer
 * output whose order is not fixed, and Line builds the text the peer prints for each delivery so
 * it can be compared with ours. SendRaw writes arbitrary bytes straight to this process's own
 * socket, so malformed and foreign datagrams can be shown to be dropped.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "PlatformTestSupport.h"
#include "platform/MessageIds.h"
#include "platform/WireMessage.h"

namespace platform::test {
namespace {

// Message number given to peers as decimal text and expected back unchanged, both in their printed
// lines and in our recordings.
constexpr std::uint32_t kApplyAll = 1616;

// Fields follow the order of the ready line: top, second, child, then the number the peer
// registered for the sync name.
struct PeerWindows {
  WindowHandle top = 0, second = 0, child = 0;
  std::uint32_t syncMessage = 0;
};

// Starts "serve <title>" and reads its ready line.
std::optional<PeerWindows> Serve(PeerProcess& peer) {
  // A peer that exits or never answers gives no line, so the caller's assertion fails instead of
  // parsing stale text.
  const std::optional<std::string> line = peer.ReadLine();
  if (!line) return std::nullopt;
  std::istringstream fields(*line);
  std::string word;
  PeerWindows windows;
  // Needs exactly "ready" followed by four numbers; a different first word, a missing field or a
  // non-numeric field rejects the whole line.
  if (!(fields >> word >> windows.top >> windows.second >> windows.child >> windows.syncMessage) ||
      word != "ready") {
    return std::nullopt;
  }
  return windows;
}

// The peer's next `count` lines in sorted order; a line that never came reads "(time-out)".
std::vector<std::string> SortedLines(PeerProcess& peer, std::size_t count) {
  std::vector<std::string> lines;
  // A missing line becomes a marker rather than being dropped, so a lost delivery still shows up
  // as a mismatch of the expected count; sorting removes delivery order, which broadcasts do not
  // fix.
  for (std::size_t i = 0; i < count; ++i) lines.push_back(peer.ReadLine().value_or("(time-out)"));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Builds the peer's per-delivery text, for example Line("top", 1616, 3, -3) gives "top 1616 3 -3".
std::string Line(const char* window, std::uint32_t message, WParam wParam, LParam lParam) {
  return std::string(window) + " " + std::to_string(message) + " " + std::to_string(wParam) + " " +
         std::to_string(lParam);
}

// Fixture based on RuntimeFolderTest, whose TempRoot holds the folder with every process's socket.
class CrossProcessTest : public RuntimeFolderTest {
 protected:
  // Sends one datagram to this process's own socket without going through the encoder, and returns
  // true only if the kernel took all size bytes; size 0 still sends an empty datagram.
  bool SendRaw(const void* bytes, std::size_t size) {
    const std::string path = TempRoot() + "/Tolvane PV37/" + std::to_string(getpid()) + ".sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most size-1 bytes keeps the terminating zero that value-initialisation already
    // put there.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // A datagram socket keeps message boundaries, so each short, long or empty record arrives as
    // one unit; CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // If socket failed, fd is -1, sendto fails too, and the result is false.
    const bool sent = sendto(fd, bytes, size, 0, reinterpret_cast<sockaddr*>(&address),
                             sizeof address) == static_cast<ssize_t>(size);
    close(fd);
    return sent;
  }
};

// The peer finds our top window by its title and posts to it; the child has a different title and
// must receive nothing.
TEST_F(CrossProcessTest, AnotherProcessFindsOurWindowAndItsPostsArriveInOrder) {
  RecordingWindow top, child;
  ASSERT_TRUE(top.Create(u"PV37 Test_Hid", Rect{}));
  ASSERT_TRUE(child.Create(u"PV37 Test Page", Rect{}, top.Handle()));
  constexpr int kCount = 50;
  // Arguments are the verb, the target title, the message number and how many messages to post.
  PeerProcess peer({"post", "PV37 Test_Hid", std::to_string(kApplyAll), std::to_string(kCount)});
  // More than the kernel buffers for us: the peer waits for room while we are not reading.
  ASSERT_TRUE(PumpUntil([&] { return top.UserMessages().size() == kCount; }));
  // The peer can only print this once every send went through, which needs us to have drained the
  // socket first.
  EXPECT_EQ(peer.ReadLine(), "posted");
  std::vector<Received> expected;
  for (int i = 0; i < kCount; ++i) {
    // Message i carries wParam i and lParam -i, for example (9, -9) for the tenth, so any
    // reordering or loss changes the vector.
    expected.push_back({top.Handle(), kApplyAll, static_cast<WParam>(i), -i});
  }
  EXPECT_EQ(top.UserMessages(), expected);
  EXPECT_TRUE(child.UserMessages().empty());
}

TEST_F(CrossProcessTest, WeFindTheOtherProcessWindowsAndPostToThem) {
  PeerProcess peer({"serve", "PV37 Peer"});
  const std::optional<PeerWindows> windows = Serve(peer);
  ASSERT_TRUE(windows);
  // The upper 32 bits of a handle hold the owning process id, so a peer with pid 4321 gives top >>
  // 32 == 4321.
  EXPECT_EQ(windows->top >> 32, static_cast<std::uint64_t>(peer.Pid()));

  // A zero parent means a top-level search, and any other value means a child search under that
  // parent; the lower-case second title is still expected to find the second window.
  const struct {
    std::u16string title;
    WindowHandle parent;
    WindowHandle expected;
  } lookups[] = {
      {u"PV37 Peer", 0, windows->top},
      {u"pv37 peer 2", 0, windows->second},
      {u"PV37 Peer Child", 0, 0},  // a child is not a top-level window
      {u"PV37 Peer Child", windows->top, windows->child},
      {u"PV37 Peer Child", windows->second, 0},
      {u"PV37 Nobody", 0, 0},
  };
  for (const auto& lookup : lookups) {
    const WindowHandle found = lookup.parent == 0 ? FindTopLevelWindow(lookup.title)
                                                  : FindChildWindow(lookup.parent, lookup.title);
    // Narrows each UTF-16 unit to a char, which keeps these ASCII titles readable in a failure
    // message.
    EXPECT_EQ(found, lookup.expected) << std::string(lookup.title.begin(), lookup.title.end());
  }

  // A missing title gives no handle, and posting to no handle is refused quietly.
  EXPECT_FALSE(PostToWindow(FindTopLevelWindow(u"PV37 Nobody"), kApplyAll, 0, 0));
  // A handle the peer does not have is dropped there.
  EXPECT_TRUE(PostToWindow(windows->top + 1000, WM_USER + 9, 9, 9));

  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    // Twenty posts to top and then one to child; the peer's output is expected in exactly this
    // order, across both windows.
    ASSERT_TRUE(PostToWindow(windows->top, kApplyAll, static_cast<WParam>(i), -i));
    expected.push_back(Line("top", kApplyAll, static_cast<WParam>(i), -i));
  }
  // All-ones wParam and the smallest lParam check that the full 64 bits of both survive the wire
  // record.
  ASSERT_TRUE(PostToWindow(windows->child, WM_USER + 1, ~0ull, INT64_MIN));
  expected.push_back(Line("child", WM_USER + 1, ~0ull, INT64_MIN));
  for (const std::string& line : expected) EXPECT_EQ(peer.ReadLine(), line);

  // The test expects the peer to end its serve run on WM_CLOSE and exit with status 0.
  ASSERT_TRUE(PostToWindow(windows->top, WM_CLOSE, 0, 0));
  EXPECT_EQ(peer.Wait(), 0);
}

TEST_F(CrossProcessTest, BroadcastReachesEveryTopLevelWindowOfBothProcesses) {
  RecordingWindow top, child;
  ASSERT_TRUE(top.Create(u"PV37 Own", Rect{}));
  ASSERT_TRUE(child.Create(u"PV37 Own Child", Rect{}, top.Handle()));
  PeerProcess peer({"serve", "PV37 Peer"});
  const std::optional<PeerWindows> windows = Serve(peer);
  ASSERT_TRUE(windows);
  // The same name must give the same number in both processes, at least kFirstRegisteredMessage,
  // which the peer already reported in its ready line.
  const std::uint32_t sync = RegisterMessageName(u"ORVI_DEV_SYNC");
  ASSERT_GE(sync, kFirstRegisteredMessage);
  EXPECT_EQ(windows->syncMessage, sync);

  // A broadcast reaches top-level windows only: our top window gets one record and our child none,
  // while the peer reports its top and second windows in either order.
  ASSERT_TRUE(PostToWindow(kBroadcast, sync, 0, 2));
  ASSERT_TRUE(PumpUntil([&] { return !top.UserMessages().empty(); }));
  EXPECT_EQ(top.UserMessages(), (std::vector<Received>{{top.Handle(), sync, 0, 2}}));
  EXPECT_EQ(SortedLines(peer, 2),
            (std::vector<std::string>{Line("second", sync, 0, 2), Line("top", sync, 0, 2)}));

  // And from a third process, whose registration agrees as well.
  PeerProcess sender({"broadcast", "orvi_dev_sync", "1", "3"});
  // The sender registered the lower-case spelling, yet its broadcast must arrive here as sync,
  // with wParam 1 and lParam 3.
  EXPECT_EQ(sender.Wait(), 0);
  ASSERT_TRUE(PumpUntil([&] { return top.UserMessages().size() == 2; }));
  EXPECT_EQ(top.UserMessages().back(), (Received{top.Handle(), sync, 1, 3}));
  EXPECT_EQ(SortedLines(peer, 2),
            (std::vector<std::string>{Line("second", sync, 1, 3), Line("top", sync, 1, 3)}));
  EXPECT_TRUE(child.UserMessages().empty());
}

TEST_F(CrossProcessTest, KilledProcessWindowsAreNoLongerFound) {
  PeerProcess peer({"serve", "PV37 Doomed"});
  const std::optional<PeerWindows> windows = Serve(peer);
  ASSERT_TRUE(windows);
  ASSERT_EQ(FindTopLevelWindow(u"PV37 Doomed"), windows->top);
  // Base path of the dead peer's files; suffixes are added below.
  const std::string files = TempRoot() + "/Tolvane PV37/" + std::to_string(peer.Pid());
  // After this, lookups must treat the peer's windows as gone even though the handles were valid a
  // moment ago.
  peer.Kill();
  EXPECT_EQ(FindTopLevelWindow(u"PV37 Doomed"), 0u);
  EXPECT_EQ(FindChildWindow(windows->top, u"PV37 Doomed Child"), 0u);
  // Returns false because the owner is gone, unlike the unknown handle of a live peer above, which
  // was accepted.
  EXPECT_FALSE(PostToWindow(windows->top, kApplyAll, 0, 0));
  for (const char* suffix : {".windows", ".lock", ".sock"}) {
    EXPECT_NE(access((files + suffix).c_str(), F_OK), 0) << suffix << " left behind";
  }
}

TEST_F(CrossProcessTest, MalformedDatagramsAreDropped) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"PV37 Target", Rect{}));
  // The reference record; each variant below must be dropped, and only the final copy of this one
  // may be recorded.
  const WireMessage good = EncodeWireMessage(window.Handle(), WM_USER + 5, 1, 2);
  WireMessage badMagic = good;
  // Flipping one bit of the magic makes the record unrecognisable.
  badMagic.magic ^= 1;
  // Bit 40 lies in the handle's process-id half, so this record names a window of another process
  // and must not be delivered here.
  const WireMessage otherProcess = EncodeWireMessage(window.Handle() ^ (1ull << 40), WM_USER, 0, 0);
  // One byte longer than a record, with the extra byte zero.
  char tooLong[sizeof good + 1] = {};
  std::memcpy(tooLong, &good, sizeof good);
  // One byte short of a full record.
  ASSERT_TRUE(SendRaw(&good, sizeof good - 1));
  ASSERT_TRUE(SendRaw(&badMagic, sizeof badMagic));
  ASSERT_TRUE(SendRaw(&otherProcess, sizeof otherProcess));
  ASSERT_TRUE(SendRaw(tooLong, sizeof tooLong));
  ASSERT_TRUE(SendRaw("", 0));
  ASSERT_TRUE(SendRaw(&good, sizeof good));
  // Datagrams are handled in send order, so finding only the last record shows that each earlier
  // one was dropped, not merely delayed.
  ASSERT_TRUE(PumpUntil([&] { return !window.UserMessages().empty(); }));
  EXPECT_EQ(window.UserMessages(), (std::vector<Received>{{window.Handle(), WM_USER + 5, 1, 2}}));
}

TEST_F(CrossProcessTest, DatagramsFromAnotherUserAreDropped) {
  // Only root can switch the child below to another user id.
  if (getuid() != 0) GTEST_SKIP() << "needs root to send as another user";
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"PV37 Target", Rect{}));
  // Open the way on purpose, so only the sender check stands between the user and us.
  const std::string folder = TempRoot() + "/Tolvane PV37";
  const std::string path = folder + "/" + std::to_string(getpid()) + ".sock";
  // Widens the modes so another user can reach the socket: search on the folders, and write on the
  // socket, which a datagram send to a path needs.
  ASSERT_EQ(chmod(TempRoot().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
  ASSERT_EQ(chmod(path.c_str(), 0777), 0);
  const WireMessage foreign = EncodeWireMessage(window.Handle(), WM_USER + 6, 6, 6);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // The child drops to another uid and sends a valid record for our window.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit code 2 means the uid switch failed and 1 means the send was short or failed, so the
    // parent's check for 0 confirms the datagram really left.
    if (setuid(65534) != 0) _exit(2);
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    const bool sent = sendto(fd, &foreign, sizeof foreign, 0, reinterpret_cast<sockaddr*>(&address),
                             sizeof address) == static_cast<ssize_t>(sizeof foreign);
    _exit(sent ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the foreign datagram was not even sent";
  // Narrows the folder again; the result is not checked.
  chmod(folder.c_str(), 0700);
  // The same record from us arrives, and is the first to arrive.
  const WireMessage ours = EncodeWireMessage(window.Handle(), WM_USER + 6, 7, 7);
  // Sent after the foreign record, so seeing this one as the only recording shows the foreign one
  // was dropped.
  ASSERT_TRUE(SendRaw(&ours, sizeof ours));
  ASSERT_TRUE(PumpUntil([&] { return !window.UserMessages().empty(); }));
  EXPECT_EQ(window.UserMessages(), (std::vector<Received>{{window.Handle(), WM_USER + 6, 7, 7}}));
}

}  // namespace
}  // namespace platform::test
