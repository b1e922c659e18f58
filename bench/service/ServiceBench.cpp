// The service as a user runs it, measured against baselines taken in the same run:
//  - idle cost over a period (60 s unless PV37_BENCH_IDLE_SECONDS says otherwise) with the
//    keyboard absent and present: wake-ups (context switches of all its threads) and CPU time;
//  - resident memory after start-up, before and after the first apply;
//  - an input report of the virtual keyboard (served from this program) until the decoded
//    message reaches this program,
//    against a bare datagram round trip between two processes;
//  - ApplyAll's wall time against the sum of the pauses the keyboard's protocol demands.
// Prints every figure and its ratio at the end, on wall-clock time: the service's costs are
// waits, wake-ups and other processes' work as much as its own processing.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/RatioSummary.h"
#include "model/FixedText.h"
#include "platform/Clock.h"
#include "platform/MessageIds.h"
#include "platform/Window.h"
#include "platform/desktop/RegistryKey.h"
#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualLink.h"
#include "protocol/RegistryValues.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "service/CHidWnd.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

extern char** environ;

namespace {

constexpr int kLatencyRounds = 50;
constexpr int kDatagramRounds = 2000;
constexpr int kSyncKeyIndex = 15;  // a key given function 289, which broadcasts on press
constexpr int kSyncKeyCode = 289;
// The daemon a user would pick instead wakes twice a second.
constexpr double kOtherDaemonWakeupsPerSecond = 0.5;
constexpr double kMemoryGoalMb = 8.0;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Program {
 public:
  explicit Program(std::vector<std::string> command) {
    std::string path = std::string(PV37_STAGE_DIR) + "/" + command[0];
    std::vector<char*> argv{path.data()};
    for (std::size_t i = 1; i < command.size(); ++i) argv.push_back(command[i].data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
};

struct Usage {
  long switches = 0;   // voluntary and involuntary context switches of every thread
  double cpuMs = 0.0;  // user and system time
};

Usage UsageOf(pid_t pid) {
  Usage usage;
  const std::string task = "/proc/" + std::to_string(pid) + "/task/";
  for (const auto& entry : std::filesystem::directory_iterator(task)) {
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        usage.switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  usage.cpuMs =
      static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return usage;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

// A titled window that counts what it receives.
class Listener : public platform::Window {
 public:
  Listener(std::u16string_view title, platform::WindowHandle parent = 0) {
    Create(title, platform::Rect{0, 0, 1, 1}, parent);
  }
  ~Listener() override { Destroy(); }
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override {
    if (message >= platform::WM_USER) {
      ++counts[message];
      last = message;
    }
    return Window::WindowProc(message, wParam, lParam);
  }
  std::map<std::uint32_t, int> counts;
  std::uint32_t last = 0;

 protected:
  void OnClose() override {}
};

class Deadline : public platform::Window {
 public:
  explicit Deadline(std::uint32_t ms) {
    Create(u"", platform::Rect{});
    platform::StartTimer(Handle(), 1, ms);
  }
  ~Deadline() override { Destroy(); }
  bool passed = false;

 protected:
  void OnTimer(std::uint64_t) override { passed = true; }
};

// Serves this program's loop until `done` holds or the deadline passed. Timed series share one
// deadline, since creating a window publishes this program's window table.
bool PumpUntil(const std::function<bool()>& done, Deadline& deadline) {
  platform::Message message{};
  while (!done()) {
    if (deadline.passed || !platform::NextMessage(message)) return false;
    platform::Dispatch(message);
  }
  return true;
}

bool PumpUntil(const std::function<bool()>& done, std::uint32_t ms = 20000) {
  Deadline deadline(ms);
  return PumpUntil(done, deadline);
}

std::string g_root;

void MakeHome() {
  char pattern[] = "/tmp/pv37-service-bench-XXXXXX";
  g_root = mkdtemp(pattern);
  setenv("XDG_RUNTIME_DIR", (g_root + "/run").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
  setenv("PV37_HID_BACKEND", "virtual", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  mkdir((g_root + "/run").c_str(), 0700);
  std::filesystem::create_directories(g_root + "/config/Tolvane PV37/Profiles");
  platform::RegistryKey::Create(protocol::kRegistryKeyName);
}

std::string DataFolder() { return g_root + "/config/Tolvane PV37/"; }

void WriteProfile(const std::function<void(store::ProfileBlock&)>& edit) {
  auto block = std::make_unique<store::ProfileBlock>();
  store::ResetProfile(*block);
  edit(*block);
  store::SaveProfile(*block, DataFolder(), u"Profile 1");
}

struct Figures {
  double idleSeconds = 0;
  Usage absent, present;
  double rssStart = 0, rssAfterApply = 0, rssBaseline = 0;
  double keyToBroadcastUs = 0, keyAfterIdleUs = 0, effectToPageUs = 0, datagramUs = 0;
  double applyMs = 0, pausesMs = 0, reloadMs = 0;
};

// Idle wake-ups and CPU of a running service over the period.
Usage IdleCost(pid_t pid, double seconds) {
  const Usage before = UsageOf(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const Usage after = UsageOf(pid);
  return {after.switches - before.switches, after.cpuMs - before.cpuMs};
}

double MedianUs(const std::vector<double>& samplesMs) {
  return benchsupport::Median(samplesMs) * 1000.0;
}

double DatagramRoundTripUs() {
  int pair[2];
  socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair);
  const pid_t echo = fork();
  if (echo == 0) {
    char buffer[32];
    for (;;) {
      const ssize_t n = recv(pair[1], buffer, sizeof buffer, 0);
      if (n <= 0) _exit(0);
      send(pair[1], buffer, static_cast<std::size_t>(n), 0);
    }
  }
  close(pair[1]);
  std::vector<double> samples;
  char buffer[32] = {};
  for (int i = 0; i < kDatagramRounds; ++i) {
    const double start = NowMs();
    send(pair[0], buffer, sizeof buffer, 0);
    recv(pair[0], buffer, sizeof buffer, 0);
    samples.push_back(NowMs() - start);
  }
  close(pair[0]);
  kill(echo, SIGKILL);
  waitpid(echo, nullptr, 0);
  return MedianUs(samples);
}

// Service and keyboard as programs: idle, memory and input latency.
void MeasureProcesses(Figures& figures) {
  WriteProfile(
      [](store::ProfileBlock& block) { block.buttonInfo[kSyncKeyIndex].code = kSyncKeyCode; });
  Listener tray(protocol::kTrayWindowTitle);  // so the service starts no tray program
  Listener host(protocol::kHostWindowTitle);
  Listener page(protocol::kPageWindowTitle, host.Handle());
  {
    // The keyboard program's server runs here, so a report's time starts when it is sent.
    tarnwick::VirtualKeyboard keyboard;
    virtual_keyboard::VirtualKeyboardServer server(keyboard);
    std::string error;
    if (!server.Listen(tarnwick::VirtualKeyboardSocketPath(), error)) {
      std::fprintf(stderr, "no keyboard server: %s\n", error.c_str());
      return;
    }
    std::thread serving([&] { server.Run(); });
    Program service({"pv37-hid"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("idle, keyboard absent, %.0f s ...\n", figures.idleSeconds);
    std::fflush(stdout);
    figures.absent = IdleCost(service.Pid(), figures.idleSeconds);
    keyboard.Plug();
    PumpUntil([&] { return tray.counts[protocol::kMsgDevicePlug] >= 4; });
    figures.rssStart = ResidentMb(service.Pid());
    std::printf("idle, keyboard present, %.0f s ...\n", figures.idleSeconds);
    std::fflush(stdout);
    figures.present = IdleCost(service.Pid(), figures.idleSeconds);

    const std::uint32_t sync = platform::RegisterMessageName(protocol::kSyncMessageName);
    Deadline series(10u * 60u * 1000u);
    // One press and release of the sync key: the time from the press to the broadcast.
    const auto syncKeyRound = [&] {
      const int before = host.counts[sync];
      const double start = NowMs();
      keyboard.PressKey(kSyncKeyIndex, true);
      PumpUntil([&] { return host.counts[sync] > before; }, series);
      const double elapsed = NowMs() - start;
      keyboard.PressKey(kSyncKeyIndex, false);
      PumpUntil([&] { return host.counts[sync] > before + 1; }, series);
      return elapsed;
    };
    std::vector<double> key, effect;
    for (int i = 0; i < kLatencyRounds; ++i) key.push_back(syncKeyRound());
    std::vector<double> keyAfterIdle;
    for (int i = 0; i < kLatencyRounds; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      keyAfterIdle.push_back(syncKeyRound());
    }
    figures.keyAfterIdleUs = MedianUs(keyAfterIdle);
    for (int i = 0; i < kLatencyRounds; ++i) {
      // The service saves the profile after it told the page; that save is let finish first.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int effects = page.counts[protocol::kMsgEffectChanged];
      const double start = NowMs();
      keyboard.ChangeEffect(static_cast<std::uint8_t>(i % 10));
      PumpUntil([&] { return page.counts[protocol::kMsgEffectChanged] > effects; }, series);
      effect.push_back(NowMs() - start);
    }
    figures.keyToBroadcastUs = MedianUs(key);
    figures.effectToPageUs = MedianUs(effect);

    Listener loading(protocol::kLoadingDialogTitle);
    platform::PostToWindow(platform::FindTopLevelWindow(protocol::kServiceWindowTitle),
                           protocol::kMsgApply, 1, 0);
    PumpUntil([&] { return loading.counts[protocol::kMsgApply] > 0; }, 60000);
    figures.rssAfterApply = ResidentMb(service.Pid());
    server.Stop();
    serving.join();
  }
  Program baseline({"pv37-virtual-keyboard", "run", "--unplugged"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  figures.rssBaseline = ResidentMb(baseline.Pid());
  figures.datagramUs = DatagramRoundTripUs();
}

// ApplyAll in this process over an in-process keyboard, with the real pauses.
void MeasureApply(Figures& figures) {
  WriteProfile([](store::ProfileBlock& block) {
    block.buttonInfo[13].code = 512;
    block.buttonInfo[13].repeat = 1;
    block.buttonInfo[20].code = 466;
  });
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  tarnwick::BackendFactory previous =
      tarnwick::ReplaceBackendFactory([&] { return tarnwick::MakeInProcessBackend(keyboard); });
  {
    service::CHidWnd window(service::ServiceFolders{"/nonexistent/", DataFolder()}, {});
    window.CreateServiceWindow();
    platform::Message message{};
    while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
    // Refresh and sleep 20 ms each, lighting 200, two macros of a 200 ms header and 41 chunks
    // of 60 ms, the key map's 200 ms header and 20 chunks, then 200 ms after the keys.
    figures.pausesMs = 20 + 20 + 200 + 2 * (200 + 41 * 60) + (200 + 20 * 60) + 200;
    double start = NowMs();
    window.ReloadAll();
    figures.reloadMs = NowMs() - start;
    start = NowMs();
    window.ApplyAll(0);
    figures.applyMs = NowMs() - start;
  }
  tarnwick::ReplaceBackendFactory(std::move(previous));
}

}  // namespace

int main() {
  Figures figures;
  const char* seconds = std::getenv("PV37_BENCH_IDLE_SECONDS");
  figures.idleSeconds = seconds ? std::atof(seconds) : 60.0;
  MakeHome();
  MeasureProcesses(figures);
  MeasureApply(figures);
  std::filesystem::remove_all(g_root);

  const double t = figures.idleSeconds;
  benchsupport::RatioSummary summary(
      benchsupport::Clock::kWall,
      benchsupport::MediansOf(kLatencyRounds) + " for the latencies, " +
          std::to_string(kDatagramRounds) +
          " for the datagram baseline; idle, memory and apply measured once");
  const std::string idle = "idle over " + std::to_string(static_cast<int>(t)) + " s, ";
  summary.Figure(idle + "keyboard absent: wake-ups", static_cast<double>(figures.absent.switches),
                 "", "0", 0);
  summary.Figure(idle + "keyboard absent: CPU", figures.absent.cpuMs, "ms", "0", 1);
  summary.Ratio(idle + "keyboard present: wake-ups per s / 0.5 per s",
                static_cast<double>(figures.present.switches) / t, kOtherDaemonWakeupsPerSecond,
                "<= 1");
  summary.Figure(idle + "keyboard present: CPU", figures.present.cpuMs, "ms", {}, 1);
  summary.Ratio("resident memory after start-up / 8 MB", figures.rssStart, kMemoryGoalMb, "< 1");
  summary.Ratio("resident memory after start-up / the virtual keyboard program's", figures.rssStart,
                figures.rssBaseline);
  summary.Ratio("resident memory after an apply / after start-up", figures.rssAfterApply,
                figures.rssStart);
  summary.Ratio("input report -> sync broadcast here / bare datagram round trip",
                figures.keyToBroadcastUs, figures.datagramUs, "<= 3");
  summary.Ratio("the same after 100 ms of idle / bare datagram round trip", figures.keyAfterIdleUs,
                figures.datagramUs);
  summary.Ratio("input report -> 1626 at the page after 100 ms idle / datagram",
                figures.effectToPageUs, figures.datagramUs);
  summary.Figure("bare datagram round trip", figures.datagramUs, "us", {}, 1);
  summary.Ratio("ApplyAll / the pauses it must keep", figures.applyMs, figures.pausesMs, "<= 1.02",
                4);
  summary.Figure("ReloadAll alone", figures.reloadMs, "ms", {}, 1);
  return 0;
}
