#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualLink.h"
#include "tests/hid/WaitingListener.h"
#include "tests/support/GuardedChild.h"
#include "tests/support/TempFolder.h"
#include "tests/virtual-keyboard/ServedKeyboard.h"
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"

// Clients that stop reading, and a server out of descriptors. Each case runs in a child under
// a watchdog, since the fault it guards against is a server (or the keyboard's caller) that
// blocks for good.
namespace virtual_keyboard {
namespace {

using tarnwick::LinkType;

constexpr unsigned kWatchdogSeconds = 90;

const char* Why(int code) {
  return code == 128 + SIGALRM ? "stalled: the watchdog ended it" : "see the code";
}

// Runs `body` in a child under the watchdog, with a keyboard served at a fresh socket path;
// the child's exit code (10: the keyboard could not be served).
int RunWithServedKeyboard(
    const std::function<int(ServedKeyboard& served, const std::string& path)>& body) {
  return testsupport::RunGuarded(
      [&] {
        testsupport::TempFolder folder;
        const std::string path = folder.Join("virtual-keyboard");
        ServedKeyboard served(path);
        if (!served.Listening()) return 10;
        return body(served, path);
      },
      kWatchdogSeconds);
}

// A connection that says hello and then never reads again.
platform::FileDescriptor Stalled(const std::string& path, LinkType hello) {
  return platform::FileDescriptor(tarnwick::ConnectToVirtualKeyboard(path, hello));
}

bool PeerHungUp(int fd) {
  pollfd ready{fd, 0, 0};
  return poll(&ready, 1, 0) == 1 && (ready.revents & POLLHUP);
}

// A program that stops reading its keyboard's events is dropped once it falls too far behind;
// neither the keyboard's caller nor the program that keeps reading waits for it.
TEST(StalledClientTest, BackendThatStopsReadingIsDroppedAndStallsNobody) {
  const int code = RunWithServedKeyboard([](ServedKeyboard& served, const std::string& path) {
    const platform::FileDescriptor stalled = Stalled(path, LinkType::kHelloBackend);
    tarnwick::WaitingListener reading;
    auto backend = tarnwick::ConnectVirtualKeyboardProgram(path);
    if (!stalled.IsOpen() || !backend || !backend->Start(reading)) return 11;
    if (reading.WaitFor(4).size() < 4) return 12;
    std::size_t sent = 0;
    // Far more than the socket and the limit hold, in rounds the reading program keeps up with.
    while (!PeerHungUp(stalled.Get())) {
      if (sent > 200000) return 13;
      for (int i = 0; i < 100; ++i, sent += 2) {
        served.keyboard.PressKey(15, true);
        served.keyboard.PressKey(15, false);
      }
      if (reading.WaitFor(4 + sent).size() < 4 + sent) return 14;
    }
    if (!SendVirtualKeyboardCommand(path, "state").complete) return 15;
    backend->Stop();
    return 0;
  });
  EXPECT_EQ(code, 0) << Why(code);
}

// A control client that asks for a long log and never reads it holds only its own answer.
TEST(StalledClientTest, LogReaderThatStopsReadingStallsNobody) {
  const int code = RunWithServedKeyboard([](ServedKeyboard& served, const std::string& path) {
    const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
    for (std::size_t i = 0; i < tarnwick::kLogCapacity; ++i) {
      served.keyboard.Receive(1, refresh);
    }
    const platform::FileDescriptor stalled = Stalled(path, LinkType::kHelloControl);
    tarnwick::LinkHeader command{};
    command.type = static_cast<std::uint8_t>(LinkType::kCommand);
    const std::uint8_t log[] = {'l', 'o', 'g'};
    if (!stalled.IsOpen() || !tarnwick::SendLinkPacket(stalled.Get(), command, log)) return 11;

    const ControlAnswer state = SendVirtualKeyboardCommand(path, "state");
    if (!state.complete || state.text.find("refreshes: 65536") == std::string::npos) return 12;
    std::size_t lines = 0;
    const ControlAnswer whole =
        SendVirtualKeyboardCommand(path, "log", [&](std::string_view part, bool) {
          lines += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
        });
    if (!whole.complete || lines != tarnwick::kLogCapacity) return 13;
    return 0;
  });
  EXPECT_EQ(code, 0) << Why(code);
}

std::chrono::nanoseconds ThreadCpuTime(pthread_t thread) {
  clockid_t clock;
  timespec used{};
  if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &used) != 0) return {};
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// With no descriptor left, a connection waiting to be accepted must not make the server spin;
// once a descriptor frees, the connection is served.
TEST(StalledClientTest, OutOfDescriptorsTheServerRestsAndAcceptsLater) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime opens a pipe to check an object's type, so it "
                  "cannot run with no descriptor left; the ordinary build runs this test";
#endif
  const int code = RunWithServedKeyboard([](ServedKeyboard& served, const std::string& path) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 256;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 11;
    std::vector<int> taken;
    for (int fd; (fd = dup(0)) >= 0;) taken.push_back(fd);
    if (taken.empty()) return 12;
    // The last free descriptor goes to the client, so the server's accept finds none.
    close(taken.back());
    taken.pop_back();
    const platform::FileDescriptor waiting = Stalled(path, LinkType::kHelloBackend);
    if (!waiting.IsOpen()) return 13;

    // Spinning cannot be awaited, only watched for: the server's processor time over a
    // quiet half second, where a spinning loop takes most of it.
    const auto before = ThreadCpuTime(served.ServingThread());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto spent = ThreadCpuTime(served.ServingThread()) - before;
    if (spent > std::chrono::milliseconds(50)) return 14;

    close(taken.back());  // a descriptor frees: the waiting program is let in
    taken.pop_back();
    std::vector<std::uint8_t> packet;
    tarnwick::LinkHeader header;
    std::span<const std::uint8_t> payload;
    if (!tarnwick::ReceiveLinkPacket(waiting.Get(), packet, header, payload) ||
        header.type != static_cast<std::uint8_t>(LinkType::kOpened)) {
      return 15;
    }
    return 0;
  });
  EXPECT_EQ(code, 0) << (code == 14 ? "the server spun" : Why(code));
}

}  // namespace
}  // namespace virtual_keyboard
