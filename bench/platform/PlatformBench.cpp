// Cross-process messaging against a bare Unix datagram ping between the same two
// processes, and finding a window by title among 1, 10 and 100 published windows.
// Prints the ratios at the end, on wall-clock time since the messages cross processes; every
// figure comes from this one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/MedianReporter.h"
#include "platform/MessageIds.h"
#include "platform/ProcessLink.h"
#include "platform/Text.h"
#include "platform/Window.h"

extern char** environ;

namespace {

using namespace platform;

constexpr int kBurst = 8;  // fits the kernel's datagram queue, so neither side waits for room
constexpr std::uint32_t kPing = WM_USER + 7;

class Peer {
 public:
  explicit Peer(std::vector<std::string> arguments) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string path = PV37_PLATFORM_PEER;
    std::vector<char*> argv{path.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    m_output = output[0];
  }
  ~Peer() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    close(m_output);
  }
  pid_t Pid() const { return m_pid; }
  bool AwaitReady() {
    pollfd entry{m_output, POLLIN, 0};
    char line[16] = {};
    return m_pid > 0 && poll(&entry, 1, 10000) == 1 && read(m_output, line, sizeof line - 1) > 0 &&
           std::strncmp(line, "ready", 5) == 0;
  }

 private:
  pid_t m_pid = -1;
  int m_output = -1;
};

class CountingWindow : public Window {
 public:
  ~CountingWindow() override { Destroy(); }
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override {
    if (message == kPing) ++replies;
    return Window::OnMessage(message, wParam, lParam);
  }
  long replies = 0;
};

struct Fixture {
  std::string root;
  std::string rawPeerPath;
  int rawSocket = -1;
  sockaddr_un rawPeer{};
  CountingWindow window;
  WindowHandle echo = 0;
};
Fixture* g_fixture = nullptr;

void AwaitReplies(long count) {
  Message message{};
  while (g_fixture->window.replies < count && NextMessage(message)) Dispatch(message);
}

void BM_BareDatagramPingPong(benchmark::State& state) {
  char buffer[32] = {};
  for (auto _ : state) {
    sendto(g_fixture->rawSocket, buffer, sizeof buffer, 0,
           reinterpret_cast<sockaddr*>(&g_fixture->rawPeer), sizeof g_fixture->rawPeer);
    recv(g_fixture->rawSocket, buffer, sizeof buffer, 0);
  }
}

void BM_PostPingPong(benchmark::State& state) {
  const WindowHandle own = g_fixture->window.Handle();
  for (auto _ : state) {
    const long expected = g_fixture->window.replies + 1;
    PostToWindow(g_fixture->echo, kPing, own, 0);
    AwaitReplies(expected);
  }
}

void BM_BareDatagramBurst(benchmark::State& state) {
  char buffer[32] = {};
  for (auto _ : state) {
    for (int i = 0; i < kBurst; ++i) {
      sendto(g_fixture->rawSocket, buffer, sizeof buffer, 0,
             reinterpret_cast<sockaddr*>(&g_fixture->rawPeer), sizeof g_fixture->rawPeer);
    }
    for (int i = 0; i < kBurst; ++i) recv(g_fixture->rawSocket, buffer, sizeof buffer, 0);
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}

void BM_PostBurst(benchmark::State& state) {
  const WindowHandle own = g_fixture->window.Handle();
  for (auto _ : state) {
    const long expected = g_fixture->window.replies + kBurst;
    for (int i = 0; i < kBurst; ++i) PostToWindow(g_fixture->echo, kPing, own, i);
    AwaitReplies(expected);
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}

// Posts to a process that is stopped (SIGSTOP) with its socket full: the first post waits
// its bounded patience, every later one is dropped at once.
double g_firstStalledPostMs = 0;

void BM_PostToStoppedReceiver(benchmark::State& state) {
  Peer peer({"serve", "Bench Stopped"});
  if (!peer.AwaitReady()) state.SkipWithError("the peer did not start");
  const WindowHandle stopped = FindTopLevelWindow(u"Bench Stopped");
  kill(peer.Pid(), SIGSTOP);
  // Fill its socket, then time the post that finds it full for the first time.
  const auto start = std::chrono::steady_clock::now();
  int posts = 0;
  while (PostToWindow(stopped, kPing, 0, 0) && posts < 10000) ++posts;
  g_firstStalledPostMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (auto _ : state) benchmark::DoNotOptimize(PostToWindow(stopped, kPing, 0, 0));
  kill(peer.Pid(), SIGCONT);
}

// The windows are published by one peer in a runtime folder of their own, so the
// count is the only thing that differs; the last title is the one looked for.
void BM_FindTopLevelWindow(benchmark::State& state) {
  const std::string count = std::to_string(state.range(0));
  const std::string folder = g_fixture->root + "/find-" + count;
  std::filesystem::create_directories(folder);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  {
    Peer peer({"many", "Bench", count});
    const std::u16string title = Utf8ToUtf16("Bench " + std::to_string(state.range(0) - 1));
    if (!peer.AwaitReady()) state.SkipWithError("the peer did not start");
    for (auto _ : state) {
      const WindowHandle found = FindTopLevelWindow(title);
      if (found == 0) state.SkipWithError("window not found");
      benchmark::DoNotOptimize(found);
    }
  }
  setenv("XDG_RUNTIME_DIR", g_fixture->root.c_str(), 1);
}

BENCHMARK(BM_BareDatagramPingPong)->UseRealTime();
BENCHMARK(BM_PostPingPong)->UseRealTime();
BENCHMARK(BM_BareDatagramBurst)->UseRealTime();
BENCHMARK(BM_PostBurst)->UseRealTime();
BENCHMARK(BM_PostToStoppedReceiver)->UseRealTime();
BENCHMARK(BM_FindTopLevelWindow)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

constexpr std::string_view kPingBaseline = "BM_BareDatagramPingPong";
constexpr benchsupport::TimeRatio kRatios[] = {
    {"post->dispatch round trip / bare datagram ping", "BM_PostPingPong", kPingBaseline, "<= 2"},
    // Both bursts carry as many messages, so the rates' ratio is the times' inverse.
    {"posted messages per second / bare datagrams per second", "BM_BareDatagramBurst",
     "BM_PostBurst", ">= 0.5"},
    {"post to a stopped receiver / bare datagram ping",
     "BM_PostToStoppedReceiver",
     kPingBaseline,
     {},
     3},
    {"find by title: 10 windows / 1 window", "BM_FindTopLevelWindow/10", "BM_FindTopLevelWindow/1"},
    {"find by title: 100 windows / 1 window", "BM_FindTopLevelWindow/100",
     "BM_FindTopLevelWindow/1"},
};

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/pv37-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  setenv("XDG_RUNTIME_DIR", pattern, 1);
  int status = 0;
  {
    Fixture fixture;
    g_fixture = &fixture;
    fixture.root = pattern;
    fixture.rawPeerPath = fixture.root + "/peer.raw";
    const std::string ownRaw = fixture.root + "/own.raw";
    fixture.rawSocket = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un own{};
    own.sun_family = AF_UNIX;
    std::strcpy(own.sun_path, ownRaw.c_str());
    bind(fixture.rawSocket, reinterpret_cast<sockaddr*>(&own), sizeof own);
    fixture.rawPeer.sun_family = AF_UNIX;
    std::strcpy(fixture.rawPeer.sun_path, fixture.rawPeerPath.c_str());

    if (!fixture.window.Create(u"Bench Own", Rect{})) return 1;
    Peer echo({"echo", "Bench Echo", fixture.rawPeerPath});
    if (!echo.AwaitReady()) {
      std::fprintf(stderr, "the peer program did not start\n");
      return 1;
    }
    fixture.echo = FindTopLevelWindow(u"Bench Echo");

    status = benchsupport::RunBenchmarks(
        argc, argv, benchsupport::Clock::kWall, kRatios,
        [](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
          summary.Figure("post to a stopped receiver, each",
                         medians.Seconds("BM_PostToStoppedReceiver") * 1e3, "ms", "<= 5 ms", 3);
          // The first post that finds the socket full waits out the sender's patience once.
          const std::string patience =
              "<= " + std::to_string(platform::ProcessLink::kSendPatienceMs) + " ms, the patience";
          summary.Figure("filling its socket, then the first post that waits", g_firstStalledPostMs,
                         "ms", patience, 3);
        });
    close(fixture.rawSocket);
    fixture.window.Destroy();
  }
  // Otherwise the link sees its folder go and makes it again.
  platform::ProcessLink::Instance().Detach();
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return status;
}
