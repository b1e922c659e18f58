/*
 * Prints the end-of-run summary. Each line has a padded label column and a ten-wide value. The
 * heading that names the basis and the clock is printed once, just before the first line that
 * passes the missing-value checks, so a summary whose figures are all missing prints nothing.
 */
#include "bench/support/RatioSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace benchsupport {

namespace {

// Only shorter labels are padded to this width; a longer label is printed whole and pushes its
// value to the right.
constexpr int kWhatWidth = 66;

std::string GoalText(std::string_view goal) {
  return goal.empty() ? std::string() : "   (goal " + std::string(goal) + ")";
}

}  // namespace

std::string_view ClockName(Clock clock) {
  return clock == Clock::kCpu ? "CPU time" : "wall-clock time";
}

// Sorts its own copy, so the caller's order is kept; for example {3, 1, 2, 4} sorts to {1, 2, 3,
// 4}, middle is 2, and the result is (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return kMissing;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string MediansOf(int repetitions) {
  return "medians of " + std::to_string(repetitions) +
         (repetitions == 1 ? " repetition" : " repetitions");
}

RatioSummary::RatioSummary(Clock clock, std::string basis)
    : m_clock(clock), m_basis(std::move(basis)) {}

void RatioSummary::Heading() {
  // The flag makes later lines reuse the one heading.
  if (m_headed) return;
  m_headed = true;
  const std::string clock(ClockName(m_clock));
  std::printf("\nRatios against baselines of this run (%s, %s):\n", m_basis.c_str(), clock.c_str());
}

void RatioSummary::Ratio(std::string_view what, double ours, double baseline, std::string_view goal,
                         int decimals) {
  // A zero baseline is skipped along with NaN so that no line shows a division by zero.
  if (std::isnan(ours) || std::isnan(baseline) || baseline == 0) return;
  Heading();
  // The precision is the view's size because a string_view need not be zero-terminated.
  std::printf("  %-*.*s %10.*f%s\n", kWhatWidth, static_cast<int>(what.size()), what.data(),
              decimals, ours / baseline, GoalText(goal).c_str());
}

void RatioSummary::Figure(std::string_view what, double value, std::string_view unit,
                          std::string_view goal, int decimals) {
  if (std::isnan(value)) return;
  Heading();
  const std::string unitText = unit.empty() ? std::string() : " " + std::string(unit);
  std::printf("  %-*.*s %10.*f%s%s\n", kWhatWidth, static_cast<int>(what.size()), what.data(),
              decimals, value, unitText.c_str(), GoalText(goal).c_str());
}

}  // namespace benchsupport
