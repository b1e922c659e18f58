#include "controls/SliderGeometry.h"

#include <algorithm>

namespace controls {

namespace {

// Added before truncating, so that a value is reached half a step before its place.
constexpr double kRounding = 0.5;

}  // namespace

int SliderGeometry::ThumbLeft(int position) const {
  const int range = maximum - minimum;
  if (range == 0) return 0;
  return static_cast<int>(static_cast<double>(width - thumbWidth) * (position - minimum) / range);
}

int SliderGeometry::ValueAt(int x) const {
  const int range = maximum - minimum;
  const int travel = width - thumbWidth;
  const int f = x - thumbWidth / 2;
  if (f > travel) return maximum;
  if (f < thumbWidth / 2 || range <= 0 || travel <= 0) return minimum;
  const double step = static_cast<double>(travel) / range;
  return std::min(maximum, minimum + static_cast<int>(kRounding + f / step));
}

}  // namespace controls
