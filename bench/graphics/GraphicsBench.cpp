// Three costs of the skinned windows, each against a baseline of the same run:
// - a window shape from a page-sized mask against one plain pass over the mask's pixels;
// - 150 one-line captions against one fill of the same area;
// - the loading window's images and region against reading the same files' bytes.
// The summary prints the ratios on CPU time, since the machines are shared.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "bench/support/MedianReporter.h"
#include "controls/MaskRegion.h"
#include "controls/SkinImage.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/graphics/DeviceContext.h"

namespace {

using platform::Bitmap;

// A page mask: white outside a rounded outline with a notch cut into its top edge, as the
// settings pages have.
const Bitmap& PageMask() {
  static const Bitmap mask = [] {
    Bitmap bitmap(1100, 700);
    bitmap.Fill(0xFFFFFFFF);
    platform::DeviceContext dc(bitmap);
    cairo_t* cr = dc.Cairo();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double r = 36;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 1100 - r, r, r, -1.5708, 0);
    cairo_arc(cr, 1100 - r, 700 - r, r, 0, 1.5708);
    cairo_arc(cr, r, 700 - r, r, 1.5708, 3.14159);
    cairo_arc(cr, r, r, r, 3.14159, 4.71239);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_fill(cr);
    cairo_arc(cr, 550, 0, 80, 0, 3.14159);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    bitmap.Flush();
    return bitmap;
  }();
  return mask;
}

void BM_RegionFromMask(benchmark::State& state) {
  const Bitmap& mask = PageMask();
  for (auto _ : state) benchmark::DoNotOptimize(controls::RegionFromMask(mask));
}

void BM_PlainPixelPass(benchmark::State& state) {
  const Bitmap& mask = PageMask();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (int y = 0; y < mask.Height(); ++y) {
      const std::uint32_t* row = mask.Row(y);
      for (int x = 0; x < mask.Width(); ++x) sum += row[x];
    }
    benchmark::DoNotOptimize(sum);
  }
}

constexpr int kCaptions = 150, kCaptionWidth = 120, kCaptionHeight = 24;

void BM_Captions(benchmark::State& state) {
  Bitmap target(kCaptionWidth * 10, kCaptionHeight * 15);
  platform::DeviceContext dc(target);
  const platform::Font font{u"Tahoma", 12, 400};
  std::u16string captions[kCaptions];
  for (int i = 0; i < kCaptions; ++i)
    captions[i] = u"Caption " + platform::Utf8ToUtf16(std::to_string(i));
  for (auto _ : state) {
    for (int i = 0; i < kCaptions; ++i) {
      const int left = (i % 10) * kCaptionWidth, top = (i / 10) * kCaptionHeight;
      dc.DrawText(captions[i], {left, top, left + kCaptionWidth, top + kCaptionHeight}, font, 0,
                  platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine |
                      platform::kTextEndEllipsis);
    }
    target.Flush();
  }
}

void BM_FillSameArea(benchmark::State& state) {
  Bitmap target(kCaptionWidth * 10, kCaptionHeight * 15);
  platform::DeviceContext dc(target);
  for (auto _ : state) {
    dc.FillRect(target.Bounds(), platform::Rgb(30, 40, 50));
    target.Flush();
  }
}

const std::string kSkins = std::string(PV37_STAGE_DIR) + "/Skins/";
const char* const kLoadingImages[] = {"updatebar_Mask.BMP", "updatebar_n.jpg", "updatebar_o.jpg"};

void BM_LoadingWindowImages(benchmark::State& state) {
  for (auto _ : state) {
    Bitmap mask, background, fill;
    controls::LoadSkinImage(kSkins + kLoadingImages[0], mask);
    controls::LoadSkinImage(kSkins + kLoadingImages[1], background);
    controls::LoadSkinImage(kSkins + kLoadingImages[2], fill);
    benchmark::DoNotOptimize(controls::RegionFromMask(mask));
  }
}

void BM_ReadLoadingWindowFiles(benchmark::State& state) {
  for (auto _ : state)
    for (const char* name : kLoadingImages)
      benchmark::DoNotOptimize(platform::ReadWholeFile(kSkins + name));
}

BENCHMARK(BM_RegionFromMask);
BENCHMARK(BM_PlainPixelPass);
BENCHMARK(BM_Captions);
BENCHMARK(BM_FillSameArea);
BENCHMARK(BM_LoadingWindowImages);
BENCHMARK(BM_ReadLoadingWindowFiles);

constexpr benchsupport::TimeRatio kRatios[] = {
    {"RegionFromMask / one plain pass over the mask's pixels", "BM_RegionFromMask",
     "BM_PlainPixelPass", "<= 3"},
    {"150 one-line captions / one fill of the same area", "BM_Captions", "BM_FillSameArea"},
    {"loading window's images and region / reading the files' bytes", "BM_LoadingWindowImages",
     "BM_ReadLoadingWindowFiles"},
};

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(argc, argv, benchsupport::Clock::kCpu, kRatios);
}
