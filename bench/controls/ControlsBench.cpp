// The skinned buttons' cost on a page, each figure against a baseline of the same run:
// - a page of 150 skinned buttons drawn from scratch against blitting the same cut images
//   onto the same background without any control, with and without captions;
// - the mouse moving along a row of 20 buttons: how many pixels each step repaints, against
//   the two buttons whose look changes (the one left and the one entered).
// CPU time: the machines are shared.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/MedianReporter.h"
#include "controls/ButtonImages.h"
#include "controls/CBitmapBtn.h"
#include "platform/InputFocus.h"
#include "platform/Text.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/DeviceContext.h"

namespace {

using platform::Bitmap;
using platform::Point;
using platform::Rect;

constexpr int kWidth = 1100, kHeight = 700;
constexpr int kColumns = 15, kRows = 10;  // 150 buttons
constexpr int kButtonWidth = 64, kButtonHeight = 40;
constexpr int kRowButtons = 20, kRowButtonWidth = 50;  // the row the mouse runs along

void PumpIdle() {
  platform::Message message{};
  while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
}

// A page image in one of four shades, as a skin's normal, hover, pressed and disabled pages.
Bitmap PageImage(int shade) {
  Bitmap picture(kWidth, kHeight);
  platform::DeviceContext dc(picture);
  for (int y = 0; y < kHeight; y += 4) {
    const auto level = static_cast<std::uint8_t>(20 + shade * 30 + 50 * y / kHeight);
    dc.FillRect(Rect{0, y, kWidth, y + 4}, platform::Rgb(level, level + 10, level + 30));
  }
  picture.Flush();
  return picture;
}

Rect PageButtonRect(int index) {
  const int column = index % kColumns, row = index / kColumns;
  const int left = 20 + column * 71, top = 40 + row * 64;
  return {left, top, left + kButtonWidth, top + kButtonHeight};
}

Rect RowButtonRect(int index) {
  const int left = 10 + index * (kRowButtonWidth + 4);
  return {left, 300, left + kRowButtonWidth, 300 + kButtonHeight};
}

std::u16string CaptionOf(int index) {
  return u"Key " + platform::Utf8ToUtf16(std::to_string(index));
}

const platform::Font& CaptionFont() {
  static const platform::Font font{u"Arial", 14, 700};
  return font;
}

// The page: its normal image as background. It is painted first in every pass, over the
// whole area the pass repaints, so its clip tells the pixels repainted.
class Page final : public platform::Window {
 public:
  explicit Page(const Bitmap& background) : m_background(background) {}
  ~Page() override { Destroy(); }
  std::int64_t repaintedPixels = 0;

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    for (const Rect& rect : dc.ClipRegion().Rects())
      repaintedPixels += std::int64_t{rect.Width()} * rect.Height();
    dc.Blit({0, 0}, m_background);
  }

 private:
  const Bitmap& m_background;
};

struct Scene {
  Scene(bool captions, int count, Rect (*rectOf)(int)) : page(images[0]) {
    platform::Display::Open(platform::DisplayKind::kHeadless);
    page.Create(u"", {0, 0, kWidth, kHeight}, 0, 0, platform::WS_VISIBLE);
    controls::PageImages record;
    for (std::size_t i = 0; i < images.size(); ++i) record.pages[i] = &images[i];
    for (int i = 0; i < count; ++i) {
      auto button = std::make_unique<controls::CBitmapBtn>();
      button->CreateButton(rectOf(i), page.Handle(), static_cast<std::uint32_t>(i));
      button->SetImages(controls::CutButtonImages(record, rectOf(i)));
      if (captions) {
        button->SetFontFace(CaptionFont().face);
        button->SetFontHeight(CaptionFont().height);
        button->SetCaption(CaptionOf(i));
      }
      buttons.push_back(std::move(button));
    }
    platform::SetActiveWindow(page.Handle());
    PumpIdle();
  }
  ~Scene() {
    buttons.clear();
    page.Destroy();
    platform::Display::Close();
  }
  std::array<Bitmap, 4> images{PageImage(0), PageImage(1), PageImage(2), PageImage(3)};
  Page page;
  std::vector<std::unique_ptr<controls::CBitmapBtn>> buttons;
};

void DrawPage(benchmark::State& state, bool captions) {
  Scene scene(captions, kColumns * kRows, PageButtonRect);
  for (auto _ : state) {
    scene.page.Invalidate();
    PumpIdle();
  }
}

// The same picture without controls: the background, then each button's cut image (and its
// caption) blitted where the button sits.
void BlitPage(benchmark::State& state, bool captions) {
  const Scene scene(false, kColumns * kRows, PageButtonRect);
  std::vector<Bitmap> cuts;
  for (const auto& button : scene.buttons)
    cuts.push_back(button->PlainImages()[controls::ButtonImage::kNormal].Clone());
  Bitmap frame(kWidth, kHeight);
  platform::DeviceContext dc(frame);
  for (auto _ : state) {
    dc.Blit({0, 0}, scene.images[0]);
    for (int i = 0; i < static_cast<int>(cuts.size()); ++i) {
      const Rect at = PageButtonRect(i);
      dc.Blit(at.TopLeft(), cuts[static_cast<std::size_t>(i)]);
      if (captions) {
        dc.DrawText(CaptionOf(i), at, CaptionFont(), platform::Rgb(255, 255, 255),
                    platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine |
                        platform::kTextEndEllipsis);
      }
    }
    frame.Flush();
  }
}

void BM_DrawSkinnedPage(benchmark::State& state) { DrawPage(state, false); }
void BM_BlitCutImages(benchmark::State& state) { BlitPage(state, false); }
void BM_DrawCaptionedPage(benchmark::State& state) { DrawPage(state, true); }
void BM_BlitImagesAndCaptions(benchmark::State& state) { BlitPage(state, true); }

// The mouse runs along a row: two moves per button (onto its edge, which the button left
// behind sees as it holds the mouse, then over its middle), and the pixels each step
// repaints are counted.
void BM_HoverAlongARow(benchmark::State& state) {
  Scene scene(true, kRowButtons, RowButtonRect);
  platform::InputRouter& input = platform::Display::Current()->Input();
  std::int64_t pixels = 0, steps = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRowButtons; ++i) {
      const Rect rect = RowButtonRect(i);
      scene.page.repaintedPixels = 0;
      input.MouseMove(scene.page.Handle(), {rect.left + 2, rect.top + 10});
      PumpIdle();
      input.MouseMove(scene.page.Handle(), {rect.left + kRowButtonWidth / 2, rect.top + 20});
      PumpIdle();
      // The first step only enters a button; every later one also leaves one.
      if (i == 0) continue;
      pixels += scene.page.repaintedPixels;
      ++steps;
    }
    input.MouseMove(scene.page.Handle(), {2, 2});
    PumpIdle();
  }
  state.counters["pixels_per_step"] = static_cast<double>(pixels) / static_cast<double>(steps);
}

BENCHMARK(BM_DrawSkinnedPage);
BENCHMARK(BM_BlitCutImages);
BENCHMARK(BM_DrawCaptionedPage);
BENCHMARK(BM_BlitImagesAndCaptions);
BENCHMARK(BM_HoverAlongARow);

constexpr benchsupport::TimeRatio kRatios[] = {
    {"150 skinned buttons drawn from scratch / blitting their cut images", "BM_DrawSkinnedPage",
     "BM_BlitCutImages", "<= 1.5"},
    {"the same with captions / blitting the images and drawing the captions",
     "BM_DrawCaptionedPage", "BM_BlitImagesAndCaptions", "<= 1.5"},
};

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(
      argc, argv, benchsupport::Clock::kCpu, kRatios,
      [](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
        const double perStep = medians.Counter("BM_HoverAlongARow", "pixels_per_step");
        summary.Figure("hover along 20 buttons: pixels repainted per step", perStep, "pixels", {},
                       0);
        summary.Ratio("hover along 20 buttons: repainted / the two buttons that change", perStep,
                      2.0 * kRowButtonWidth * kButtonHeight, "1.00");
      });
}
