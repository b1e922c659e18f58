/*
 * Collects each benchmark's time per iteration, in seconds on the chosen clock, under the name
 * "function/args", and answers with medians once the run is over. RunBenchmarks adds a default
 * repetition count when none is given, runs every benchmark through a MedianReporter, then passes
 * it with a RatioSummary to a callback. Seconds and Counter are only meaningful after
 * RunSpecifiedBenchmarks has returned. The span overload turns a table of time ratios into summary
 * lines before calling an optional further callback.
 */
#include "bench/support/MedianReporter.h"

#include <algorithm>
#include <string_view>

namespace benchsupport {

namespace {

constexpr char kRepetitionsFlag[] = "--benchmark_repetitions";
constexpr char kDefaultRepetitions[] = "--benchmark_repetitions=3";

// Builds the key that Seconds is looked up with: function "BM_LoadIni" with args "10/0" becomes
// "BM_LoadIni/10/0", and a benchmark without args keeps its bare name.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run) {
  const std::string& args = run.run_name.args;
  return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const double perIteration =
        m_clock == Clock::kCpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    // The multiplier is the number of units per second, so 2.5 reported in milliseconds becomes
    // 2.5 / 1000 = 0.0025 s.
    const double seconds = perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit);
    Samples& samples = m_samples[NameOf(run)];
    if (run.run_type == Run::RT_Iteration) {
      samples.seconds.push_back(seconds);
      for (const auto& [counter, value] : run.counters)
        samples.counters[counter].push_back(value.value);
      samples.repetitions = static_cast<int>(samples.seconds.size());
    } else if (run.aggregate_name == "median") {
      // With --benchmark_display_aggregates_only the single repetitions never arrive here.
      samples.medianSeconds = seconds;
      // The max keeps the count from single repetitions when those arrived too.
      samples.repetitions = std::max(samples.repetitions, static_cast<int>(run.repetitions));
      // Counters from the aggregate are taken only when no single repetition supplied any, so the
      // two sources never mix.
      if (samples.counters.empty()) {
        for (const auto& [counter, value] : run.counters)
          samples.counters[counter].push_back(value.value);
      }
    }
  }
}

double MedianReporter::Seconds(const std::string& name) const {
  const auto found = m_samples.find(name);
  if (found == m_samples.end()) return kMissing;
  const Samples& samples = found->second;
  // The median of the single repetitions is preferred; the reported median aggregate is used only
  // when none arrived.
  return samples.seconds.empty() ? samples.medianSeconds : Median(samples.seconds);
}

double MedianReporter::Counter(const std::string& name, const std::string& counter) const {
  const auto found = m_samples.find(name);
  if (found == m_samples.end()) return kMissing;
  const auto values = found->second.counters.find(counter);
  return values == found->second.counters.end() ? kMissing : Median(values->second);
}

int MedianReporter::Repetitions() const {
  int most = 0;
  for (const auto& [name, samples] : m_samples) most = std::max(most, samples.repetitions);
  return most;
}

int RunBenchmarks(int argc, char** argv, Clock clock,
                  const std::function<void(const MedianReporter&, RatioSummary&)>& summarize) {
  std::vector<char*> arguments(argv, argv + argc);
  // A prefix match catches both "--benchmark_repetitions=5" and the bare flag.
  const bool repetitionsGiven = std::any_of(arguments.begin(), arguments.end(), [](char* arg) {
    return std::string_view(arg).starts_with(kRepetitionsFlag);
  });
  std::string repetitions = kDefaultRepetitions;
  // Inserted at index 1 so the program name stays first; the pointer refers to a local that
  // outlives Initialize.
  if (!repetitionsGiven) arguments.insert(arguments.begin() + 1, repetitions.data());
  int count = static_cast<int>(arguments.size());
  // The count excludes the terminating null, as argv does.
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  // Any flag the library left unparsed ends the program with 2 before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
  MedianReporter reporter(clock);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The summary's heading states the largest repetition count any benchmark had.
  RatioSummary summary(clock, MediansOf(reporter.Repetitions()));
  summarize(reporter, summary);
  benchmark::Shutdown();
  return 0;
}

int RunBenchmarks(int argc, char** argv, Clock clock, std::span<const TimeRatio> ratios,
                  const std::function<void(const MedianReporter&, RatioSummary&)>& more) {
  return RunBenchmarks(
      argc, argv, clock, [&](const MedianReporter& medians, RatioSummary& summary) {
        for (const TimeRatio& ratio : ratios) {
          summary.Ratio(ratio.what, medians.Seconds(std::string(ratio.ours)),
                        medians.Seconds(std::string(ratio.baseline)), ratio.goal, ratio.decimals);
        }
        if (more) more(medians, summary);
      });
}

}  // namespace benchsupport
