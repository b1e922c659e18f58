// A full key upload against the virtual keyboard, compared with the physical limit: the sum of
// the pauses the keyboard's protocol mandates for the reports sent (goal: at most 1.02).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/MedianReporter.h"
#include "devicelink/SendAllKeys.h"
#include "model/FunctionCodes.h"
#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualKeyboard.h"

namespace {

// Pauses for each macro key in milliseconds, summed with the key map's below; for one macro key
// that is 2660 + 1400 = 4060 ms.
constexpr double kMacroKeyPausesMs = 200 + 41 * 60;
constexpr double kKeyMapPausesMs = 200 + 20 * 60;

// Converts to seconds for the summary: 0 keys give 1.4 s, 1 key gives 4.06 s, 10 keys give 26.6 +
// 1.4 = 28.0 s.
double PausesSeconds(int macroKeys) {
  return (macroKeys * kMacroKeyPausesMs + kKeyMapPausesMs) / 1e3;
}

std::unique_ptr<store::ProfileBlock> ProfileWithMacroKeys(int macroKeys) {
  auto profile = std::make_unique<store::ProfileBlock>();
  for (int i = 0; i < macroKeys; ++i) {
    // Slot 0 is left untouched, so the macro keys fill slots 1 through macroKeys, each holding two
    // events.
    model::ButtonInfo& key = profile->buttonInfo[1 + i];
    key.kind = model::kKindAssigned;
    key.code = model::kCodeMacro;
    key.repeat = 1;
    key.eventCount = 2;
    key.events[0] = {0x80, 0x05, 0x04};
    key.events[1] = {0x00, 0x05, 0x04};
  }
  return profile;
}

void BM_SendAllKeys(benchmark::State& state) {
  const int macroKeys = static_cast<int>(state.range(0));
  tarnwick::VirtualKeyboard keyboard;
  // Makes the driver open the in-process virtual keyboard; the previous factory is put back once
  // the loop ends.
  const tarnwick::BackendFactory usual =
      tarnwick::ReplaceBackendFactory([&] { return tarnwick::MakeInProcessBackend(keyboard); });
  keyboard.Plug();
  devicelink::CUSBDriver driver;
  driver.OpenDevice();
  platform::Message message;
  while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
  const auto profile = ProfileWithMacroKeys(macroKeys);

  for (auto _ : state) devicelink::SendAllKeys(driver, *profile, {});
  tarnwick::ReplaceBackendFactory(usual);
}

// The iterations are fixed because each upload lasts seconds of pauses; each Arg adds the "/0",
// "/1" or "/10" suffix that main looks up.
BENCHMARK(BM_SendAllKeys)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendAllKeys)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunBenchmarks(
      argc, argv, benchsupport::Clock::kWall,
      [](const benchsupport::MedianReporter& medians, benchsupport::RatioSummary& summary) {
        for (const int macroKeys : {0, 1, 10}) {
          summary.Ratio("SendAllKeys with " + std::to_string(macroKeys) +
                            (macroKeys == 1 ? " macro key" : " macro keys") +
                            " / the pauses it must keep",
                        medians.Seconds("BM_SendAllKeys/" + std::to_string(macroKeys)),
                        PausesSeconds(macroKeys), "<= 1.02", 4);
        }
      });
}
