// Composing a full 1100 x 700 window of 150 controls (each a cut image and a caption)
// against copying as many pixels with memcpy; repainting one control after a hover change
// against composing the whole window; and the wake-ups of a shown, idle window over 10 s on
// the headless backend and on SDL2 (on a private Xvfb). Prints the ratios at the end; every
// figure comes from this one run, on CPU time since the machines are shared.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/MedianReporter.h"
#include "platform/Window.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

extern char** environ;

namespace {

using namespace platform;

constexpr int kWidth = 1100, kHeight = 700;
constexpr int kColumns = 15, kRows = 10;  // 150 controls
constexpr int kControlWidth = 64, kControlHeight = 40;

void PumpIdle() {
  Message message{};
  while (PeekNextMessage(message, true)) Dispatch(message);
}

class Background : public Window {
 public:
  explicit Background(const Bitmap& picture) : m_picture(picture) {}
  ~Background() override { Destroy(); }

 protected:
  void OnPaint() override {
    PaintDC dc(*this);
    dc.Blit(Point{}, m_picture);
  }

 private:
  const Bitmap& m_picture;
};

// A skinned button as the pages have them: its own piece of a skin image and a caption.
class Control : public Window {
 public:
  Control(Bitmap image, std::u16string caption)
      : m_image(std::move(image)), m_caption(std::move(caption)) {}
  ~Control() override { Destroy(); }
  void SetHot(bool hot) {
    m_hot = hot;
    Invalidate();
  }

 protected:
  void OnPaint() override {
    PaintDC dc(*this);
    dc.Blit(Point{}, m_image);
    if (m_hot) dc.FrameRect(ClientRect(), Rgb(255, 255, 255));
    Font font;
    font.face = u"DejaVu Sans";
    font.height = 12;
    dc.DrawText(m_caption, ClientRect(), font, Rgb(250, 250, 250),
                kTextCenter | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
  }

 private:
  Bitmap m_image;
  std::u16string m_caption;
  bool m_hot = false;
};

Bitmap Gradient(int width, int height) {
  Bitmap picture(width, height);
  DeviceContext dc(picture);
  for (int y = 0; y < height; y += 4) {
    const auto shade = static_cast<std::uint8_t>(30 + 60 * y / height);
    dc.FillRect(Rect{0, y, width, y + 4}, Rgb(shade, shade + 10, shade + 30));
  }
  return picture;
}

struct Scene {
  Scene() : background(backgroundPicture) {
    Display::Open(DisplayKind::kHeadless);
    background.Create(u"Bench", Rect{0, 0, kWidth, kHeight});
    const Bitmap sheet = Gradient(kColumns * kControlWidth, kRows * kControlHeight);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const Rect piece{column * kControlWidth, row * kControlHeight, (column + 1) * kControlWidth,
                         (row + 1) * kControlHeight};
        Bitmap image(kControlWidth, kControlHeight);
        DeviceContext(image).Blit(Point{}, sheet, piece);
        auto control = std::make_unique<Control>(
            std::move(image),
            u"Key " + std::u16string(1, char16_t(u'A' + (row * kColumns + column) % 26)));
        const Rect at{20 + column * 71, 40 + row * 64, 20 + column * 71 + kControlWidth,
                      40 + row * 64 + kControlHeight};
        control->Create(u"", at, background.Handle(), 0, WS_VISIBLE);
        controls.push_back(std::move(control));
      }
    }
    background.Show(SW_SHOW);
    PumpIdle();
  }
  Bitmap backgroundPicture = Gradient(kWidth, kHeight);
  Background background;
  std::vector<std::unique_ptr<Control>> controls;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_ComposeWindow(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    scene.background.Invalidate();
    PumpIdle();
  }
}

void BM_MemcpySamePixels(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0x11223344), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_RepaintAfterHover(benchmark::State& state) {
  Scene& scene = TheScene();
  Control& control = *scene.controls[77];
  bool hot = false;
  for (auto _ : state) {
    hot = !hot;
    control.SetHot(hot);
    PumpIdle();
  }
}

BENCHMARK(BM_ComposeWindow);
BENCHMARK(BM_MemcpySamePixels);
BENCHMARK(BM_RepaintAfterHover);

// How often the thread blocked and woke while a shown window sat idle for `seconds`: the
// only wake expected is the timer that ends the wait.
long IdleWakeUps(DisplayKind kind, int seconds) {
  Display::Close();
  Display::Open(kind);
  Background window(TheScene().backgroundPicture);
  window.Create(u"Idle", Rect{10, 10, 410, 310}, 0, 0, WS_VISIBLE);
  // Showing a real window brings a few answers from the X server (map, expose, focus);
  // they are handled before the quiet time is measured.
  constexpr std::uint64_t kSettled = 2;
  StartTimer(window.Handle(), kSettled, 500);
  Message message{};
  while (NextMessage(message) && !(message.message == WM_TIMER && message.wParam == kSettled)) {
    Dispatch(message);
  }
  StopTimer(window.Handle(), kSettled);
  StartTimer(window.Handle(), 1, static_cast<std::uint32_t>(seconds) * 1000);
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  long wakes = 0;
  while (NextMessage(message)) {
    ++wakes;
    if (message.message == WM_TIMER && message.window == window.Handle()) break;
    Dispatch(message);
  }
  getrusage(RUSAGE_THREAD, &after);
  window.Destroy();
  Display::Close();
  // Messages fetched besides the timer, and blocking waits besides the one for it.
  return (wakes - 1) + (after.ru_nvcsw - before.ru_nvcsw - 1);
}

// A private X server for the SDL2 measurement; empty when Xvfb cannot start.
std::string StartXvfb(pid_t& pid) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", nullptr};
  if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    pid = -1;
  }
  close(fds[1]);
  std::string number;
  pollfd entry{fds[0], POLLIN, 0};
  char c = 0;
  while (pid > 0 && poll(&entry, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

constexpr benchsupport::TimeRatio kRatios[] = {
    {"composing the window / memcpy of as many pixels", "BM_ComposeWindow", "BM_MemcpySamePixels"},
    {"repainting one hovered control / composing the window", "BM_RepaintAfterHover",
     "BM_ComposeWindow", "<= 0.05", 3},
};

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(
      argc, argv, benchsupport::Clock::kCpu, kRatios,
      [](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
        const double compose = medians.Seconds("BM_ComposeWindow");
        if (compose > 0)
          summary.Figure("full window composed headless", 1 / compose, "frames per second",
                         ">= 300", 0);
        const char* idle = std::getenv("PV37_BENCH_IDLE_SECONDS");
        const int seconds = idle != nullptr ? std::atoi(idle) : 10;
        if (seconds <= 0) return;
        const std::string over = "idle " + std::to_string(seconds) + " s, ";
        summary.Figure(over + "headless",
                       static_cast<double>(IdleWakeUps(DisplayKind::kHeadless, seconds)),
                       "wake-ups", "0", 0);
        pid_t xvfb = -1;
        const std::string name = StartXvfb(xvfb);
        if (!name.empty()) {
          setenv("DISPLAY", name.c_str(), 1);
          summary.Figure(over + "SDL2 on Xvfb",
                         static_cast<double>(IdleWakeUps(DisplayKind::kSdl, seconds)), "wake-ups",
                         "0", 0);
        }
        if (xvfb > 0) {
          kill(xvfb, SIGTERM);
          waitpid(xvfb, nullptr, 0);
        }
      });
}
