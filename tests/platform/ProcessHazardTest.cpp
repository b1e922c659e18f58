// What a stopped, busy or crowded process can do to the others, and what running out of
// descriptors does to a window.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "PlatformTestSupport.h"
#include "platform/DecimalText.h"
#include "platform/FileDescriptor.h"
#include "platform/MessageIds.h"
#include "platform/ProcessLink.h"
#include "tests/support/GuardedChild.h"

namespace platform::test {
namespace {

using testsupport::RunGuarded;

class ProcessHazardTest : public RuntimeFolderTest {};

// Waits, with inotify and no polling, until `folder` holds `name`; false after `timeoutMs`.
bool AwaitEntry(const std::string& folder, const std::string& name, int timeoutMs = 10000) {
  const FileDescriptor watch(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (inotify_add_watch(watch.Get(), folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) return false;
  const std::string path = folder + "/" + name;
  for (;;) {
    if (access(path.c_str(), F_OK) == 0) return true;
    pollfd ready{watch.Get(), POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) != 1) return false;
    char events[4096];
    while (read(watch.Get(), events, sizeof events) > 0) {
    }
  }
}

TEST_F(ProcessHazardTest, PostsToAStoppedReceiverNeverStall) {
  PeerProcess peer({"serve", "PV37 Stopped"});
  const std::optional<std::string> ready = peer.ReadLine();
  ASSERT_TRUE(ready);
  std::istringstream fields(*ready);
  std::string word;
  WindowHandle top = 0;
  ASSERT_TRUE(fields >> word >> top);
  ASSERT_EQ(kill(peer.Pid(), SIGSTOP), 0);
  // Far more than the kernel keeps for a receiver: each waiting seconds would take the
  // watchdog's time many times over.
  const int code = RunGuarded([&] {
    for (int i = 0; i < 300; ++i) PostToWindow(top, WM_USER + 1, static_cast<WParam>(i), 0);
    for (int i = 0; i < 30; ++i) PostToWindow(kBroadcast, WM_USER + 2, static_cast<WParam>(i), 0);
    return 0;
  });
  kill(peer.Pid(), SIGCONT);
  EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "posting stalled" : "");
  // What fitted before the receiver stopped taking messages still arrives, in order.
  EXPECT_EQ(peer.ReadLine(), "top " + std::to_string(WM_USER + 1) + " 0 0");
}

TEST_F(ProcessHazardTest, ReceiverBusyInALongHandlerStillGetsEveryPost) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"PV37 Busy", Rect{}));
  constexpr int kCount = 5000;
  // This thread does not look at its messages until the sender is done, as a service
  // busy pushing a profile does not.
  const int code = RunGuarded([&] {
    for (int i = 0; i < kCount; ++i)
      if (!PostToWindow(window.Handle(), WM_USER + 3, static_cast<WParam>(i), 0)) return 1;
    return 0;
  });
  EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "posting stalled" : "a post was refused");
  ASSERT_TRUE(PumpUntil([&] { return window.UserMessages().size() == kCount; }));
  EXPECT_EQ(window.UserMessages().back().wParam, static_cast<WParam>(kCount - 1));
}

TEST_F(ProcessHazardTest, RemovedRuntimeFolderIsMadeAgainAndTheWindowsPublished) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(u"PV37 Comeback", Rect{}));
  const std::string folder = ProcessLink::Instance().Folder();
  // Moved away whole, then removed, as a cleaner of old folders would.
  ASSERT_EQ(rename(folder.c_str(), (TempRoot() + "/gone").c_str()), 0);
  std::filesystem::remove_all(TempRoot() + "/gone");
  ASSERT_TRUE(AwaitEntry(TempRoot(), "Tolvane PV37"));
  ASSERT_TRUE(AwaitEntry(folder, DecimalTextUtf8(getpid()) + ".windows"));
  PeerProcess peer({"post", "PV37 Comeback", std::to_string(WM_USER + 4), "1"});
  ASSERT_TRUE(PumpUntil([&] { return window.UserMessages().size() == 1; }));
  EXPECT_EQ(peer.ReadLine(), "posted");
}

// Ours is the pid of another process's presence (a process in another pid namespace
// sharing the folder, or one stopped while it held the lock): we stay unreachable, not hung.
TEST_F(ProcessHazardTest, PresenceLockHeldElsewhereDoesNotHangWindowCreation) {
  const int code = RunGuarded([] {
    const std::string lockPath =
        ProcessLink::Instance().Folder() + DecimalTextUtf8(getpid()) + ".lock";
    int ready[2];
    if (pipe(ready) != 0) return 2;
    const pid_t holder = fork();
    if (holder == 0) {
      const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
      flock(fd, LOCK_EX);
      (void)!write(ready[1], "x", 1);
      pause();
      _exit(0);
    }
    char byte;
    if (read(ready[0], &byte, 1) != 1) return 3;
    Window window;
    const bool created = window.Create(u"PV37 Twin", Rect{});
    kill(holder, SIGKILL);
    return created ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "window creation hung" : "");
}

// With every descriptor taken, a window whose loop could not wait is not created, and a
// loop that runs anyway ends instead of spinning.
TEST_F(ProcessHazardTest, OutOfDescriptorsAWindowFailsAndNoLoopSpins) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime opens a pipe to check an object's type, so it "
                  "cannot run with no descriptor left; the ordinary build runs this test";
#endif
  const int code = RunGuarded([] {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 256;
    setrlimit(RLIMIT_NOFILE, &limit);
    // The thread is started before the descriptors run out (starting one needs resources
    // of its own); it makes its queue, and so its descriptors, only once they are gone.
    std::mutex mutex;
    std::condition_variable starvedSignal;
    bool starved = false;
    int result = 1;
    std::thread thread([&] {
      {
        std::unique_lock lock(mutex);
        starvedSignal.wait(lock, [&] { return starved; });
      }
      Window window;
      const bool created = window.Create(u"PV37 Starved", Rect{});
      Message message{};
      const bool ran = NextMessage(message);
      result = !created && !ran ? 0 : 1;
    });
    while (dup(0) >= 0) {
    }
    {
      std::lock_guard lock(mutex);
      starved = true;
    }
    starvedSignal.notify_one();
    thread.join();
    return result;
  });
  EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "the loop spun" : "a window was created");
}

}  // namespace
}  // namespace platform::test
