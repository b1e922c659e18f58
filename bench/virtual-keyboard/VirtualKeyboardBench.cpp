// The virtual keyboard program's server when a program stops reading: key events reach a
// program that reads about as fast as when none is stalled (the stalled one only costs a
// queue until it is let go), and "log" goes out in parts at about the cost of formatting it.
// Prints the ratios at the end, on wall-clock time since the events cross threads and sockets;
// every figure comes from this one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/MedianReporter.h"
#include "platform/FileDescriptor.h"
#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/KeyboardText.h"
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

namespace {

// More events than a socket holds, fewer than the server lets wait for one client, so a
// stalled program stays connected for the whole measurement.
constexpr int kEvents = 4000;

class CountingListener : public tarnwick::HidBackendListener {
 public:
  bool Wants(const tarnwick::HidInterfaceInfo&) override { return true; }
  void InterfaceOpened(const tarnwick::HidInterfaceInfo&) override {
    std::lock_guard lock(m_mutex);
    ++m_opened;
    m_changed.notify_all();
  }
  void InterfaceClosed(std::uint32_t) override {}
  void InputReport(std::uint32_t, std::span<const std::uint8_t>) override {
    std::lock_guard lock(m_mutex);
    ++m_inputs;
    m_changed.notify_all();
  }
  // Events sent before the server knows the program are not the program's to hear.
  void AwaitInterfaces(int count) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_opened >= count; });
  }
  void AwaitAndReset(int count) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_inputs >= count; });
    m_inputs = 0;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_opened = 0;
  int m_inputs = 0;
};

// A plugged-in keyboard served from a thread, at a socket in a fresh folder.
class Served {
 public:
  Served() {
    char folder[] = "/tmp/pv37-bench-XXXXXX";
    m_folder = mkdtemp(folder) ? folder : "";
    path = m_folder + "/virtual-keyboard";
    keyboard.Plug();
    std::string error;
    if (server.Listen(path, error)) m_thread = std::thread([this] { server.Run(); });
  }
  ~Served() {
    server.Stop();
    if (m_thread.joinable()) m_thread.join();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }
  bool Serving() const { return m_thread.joinable(); }

  std::string path;
  tarnwick::VirtualKeyboard keyboard;
  virtual_keyboard::VirtualKeyboardServer server{keyboard};

 private:
  std::string m_folder;
  std::thread m_thread;
};

void BM_EventsToAReadingProgram(benchmark::State& state) {
  Served served;
  CountingListener listener;
  auto reading = tarnwick::ConnectVirtualKeyboardProgram(served.path);
  if (!served.Serving() || !reading || !reading->Start(listener)) {
    state.SkipWithError("no virtual keyboard server");
    return;
  }
  listener.AwaitInterfaces(4);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<platform::FileDescriptor> stalled;
    for (int i = 0; i < state.range(0); ++i) {
      stalled.emplace_back(
          tarnwick::ConnectToVirtualKeyboard(served.path, tarnwick::LinkType::kHelloBackend));
      // Once its interfaces are announced the server counts it as a program; it then stops
      // reading.
      std::vector<std::uint8_t> packet;
      tarnwick::LinkHeader header;
      std::span<const std::uint8_t> payload;
      for (int announced = 0; announced < 4; ++announced) {
        tarnwick::ReceiveLinkPacket(stalled.back().Get(), packet, header, payload);
      }
    }
    state.ResumeTiming();
    for (int i = 0; i < kEvents; ++i) served.keyboard.PressKey(15, i % 2 == 0);
    listener.AwaitAndReset(kEvents);
  }
  reading->Stop();
}
BENCHMARK(BM_EventsToAReadingProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FillLog(tarnwick::VirtualKeyboard& keyboard) {
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  for (std::size_t i = 0; i < tarnwick::kLogCapacity; ++i) keyboard.Receive(1, refresh);
}

void BM_LogStreamed(benchmark::State& state) {
  Served served;
  FillLog(served.keyboard);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const virtual_keyboard::ControlAnswer answer = virtual_keyboard::SendVirtualKeyboardCommand(
        served.path, "log", [&](std::string_view part, bool) { bytes += part.size(); });
    if (!answer.complete) state.SkipWithError("the log did not come whole");
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LogStreamed)->Unit(benchmark::kMillisecond);

void BM_LogFormattedWhole(benchmark::State& state) {
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  FillLog(keyboard);
  for (auto _ : state) {
    const std::vector<tarnwick::LoggedReport> log = keyboard.Log();
    benchmark::DoNotOptimize(virtual_keyboard::DescribeLog(log, log.front().timeNs));
  }
}
BENCHMARK(BM_LogFormattedWhole)->Unit(benchmark::kMillisecond);

constexpr benchsupport::TimeRatio kRatios[] = {
    {"key events to a reading program, one program stalled / none stalled",
     "BM_EventsToAReadingProgram/1", "BM_EventsToAReadingProgram/0", "<= 1.5"},
    {"'log' of a full ring streamed to a client / formatted whole in memory", "BM_LogStreamed",
     "BM_LogFormattedWhole"},
};

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(argc, argv, benchsupport::Clock::kWall, kRatios);
}
