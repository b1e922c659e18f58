/*
 * Counts the non-empty events of a span and brings stored event counts into 0..kMaxEvents, so a
 * count of -3 becomes 0.
 */
#include "model/Macro.h"

#include <algorithm>

namespace model {

int CountNonEmptyEvents(std::span<const MacroEvent> events) {
  return static_cast<int>(std::count_if(
      events.begin(), events.end(), [](const MacroEvent& event) { return !IsEmptyEvent(event); }));
}

int ClampEventCount(int count) { return std::clamp(count, 0, kMaxEvents); }

}  // namespace model
