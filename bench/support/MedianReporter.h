#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/RatioSummary.h"

namespace benchsupport {

// Prints the usual table and keeps, for every benchmark, its time per iteration on one clock
// and its counters from each repetition, to give their medians.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  explicit MedianReporter(Clock clock) : m_clock(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Seconds per iteration of `name`, the function and its arguments as in "BM_LoadIni/10/0";
  // kMissing when it did not run.
  double Seconds(const std::string& name) const;
  double Counter(const std::string& name, const std::string& counter) const;
  // The most repetitions any benchmark ran.
  int Repetitions() const;

 private:
  struct Samples {
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> counters;
    double medianSeconds = kMissing;  // as reported, when only the aggregates are shown
    int repetitions = 0;
  };

  Clock m_clock;
  std::map<std::string, Samples> m_samples;
};

// One summary line: the median time of benchmark `ours` over that of `baseline`, both named
// as in "BM_LoadIni/10/0".
struct TimeRatio {
  std::string_view what;
  std::string_view ours;
  std::string_view baseline;
  std::string_view goal = {};
  int decimals = 2;
};

// Runs the registered benchmarks, each repeated three times unless the command line sets
// --benchmark_repetitions, then hands their medians and a summary on the same clock to
// `summarize`. Returns the program's exit status.
int RunBenchmarks(int argc, char** argv, Clock clock,
                  const std::function<void(const MedianReporter&, RatioSummary&)>& summarize);
// The same with a summary that starts with one line for each of `ratios`, in their order;
// `more` adds the benchmark's other figures after them.
int RunBenchmarks(int argc, char** argv, Clock clock, std::span<const TimeRatio> ratios,
                  const std::function<void(const MedianReporter&, RatioSummary&)>& more = {});

}  // namespace benchsupport
