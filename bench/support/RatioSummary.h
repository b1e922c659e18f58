#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace benchsupport {

// The clock every time of one benchmark program is read from.
enum class Clock {
  kCpu,   // processor time of the measuring thread: steady on a shared machine
  kWall,  // elapsed time: for work that waits on files, other processes or the keyboard's pauses
};

std::string_view ClockName(Clock clock);

// A figure that was not measured (a benchmark left out by a filter, or failed); a summary
// line with it is not printed.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// The middle value (the mean of the two middle ones of an even count, so that a time's median
// and its rate's agree); kMissing for none.
double Median(std::vector<double> values);

// "medians of 3 repetitions"
std::string MediansOf(int repetitions);

// The summary each benchmark prints at its end: every figure a ratio against a baseline
// measured in the same run (or a plain figure beside it), under one heading that states the
// clock and what each figure is taken over (`basis`, as MediansOf words it).
class RatioSummary {
 public:
  RatioSummary(Clock clock, std::string basis);

  // "what  value  (goal ...)", the goal left out when empty; nothing is printed when either
  // side is missing or the baseline is 0.
  void Ratio(std::string_view what, double ours, double baseline, std::string_view goal = {},
             int decimals = 2);
  // A figure that is not a ratio, with its unit.
  void Figure(std::string_view what, double value, std::string_view unit,
              std::string_view goal = {}, int decimals = 2);

 private:
  void Heading();

  Clock m_clock;
  std::string m_basis;
  bool m_headed = false;
};

}  // namespace benchsupport
