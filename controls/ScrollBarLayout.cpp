/*
 * Places a scroll bar's arrows, track and thumb along its length, the thumb sized by page over
 * range and placed by position, and maps points and thumb drags back to parts and positions.
 */
#include "controls/ScrollBarLayout.h"

#include <algorithm>

namespace controls {

ScrollBarLayout ScrollBarLayout::Compute(int length, int thickness, const ScrollState& state) {
  return Compute(length, thickness, state, state.position);
}

ScrollBarLayout ScrollBarLayout::Compute(int length, int thickness, const ScrollState& state,
                                         int position) {
  ScrollBarLayout layout;
  layout.length = std::max(0, length);
  // Each arrow is as long as the bar is thick unless the bar is shorter than two of them: length
  // 20, thickness 12 gives arrows of 10 and no track.
  layout.arrow = layout.length < 2 * thickness ? layout.length / 2 : thickness;
  layout.track = std::max(0, layout.length - 2 * layout.arrow);
  if (layout.track < kMinimumThumb || !state.CanScroll()) return layout;
  const long long scale = static_cast<long long>(state.Range()) + 1;
  // Example: track 80, range 0..99, page 10 gives 80 * 10 / 100 = 8, raised to 12.
  layout.thumb = std::max(kMinimumThumb, static_cast<int>(layout.track * 1LL * state.page / scale));
  layout.thumb = std::min(layout.thumb, layout.track);
  // At least 1, since the page is not larger than the range.
  const int steps = state.Range() - state.page + 1;
  const int free = layout.track - layout.thumb;
  const int from = std::clamp(position, state.minimum, state.LastPosition());
  // In that example, with 68 free pixels and 90 steps, position 45 puts the thumb 34 pixels in and
  // position 90 at the track's end.
  layout.thumbOffset = static_cast<int>(free * 1LL * (from - state.minimum) / steps);
  return layout;
}

ScrollBarPart ScrollBarLayout::HitTest(int along) const {
  if (along < 0 || along >= length) return ScrollBarPart::kNone;
  if (along < arrow) return ScrollBarPart::kFirstArrow;
  if (along >= SecondArrowStart()) return ScrollBarPart::kSecondArrow;
  if (thumb == 0) return ScrollBarPart::kNone;
  if (along < ThumbStart()) return ScrollBarPart::kPageUp;
  if (along < ThumbEnd()) return ScrollBarPart::kThumb;
  return ScrollBarPart::kPageDown;
}

int ScrollBarLayout::DraggedPosition(const ScrollState& state, int startPosition,
                                     int offset) const {
  const int free = track - thumb;
  // Raised to the minimum so the clamp keeps a valid range when nothing scrolls.
  const int last = std::max(state.minimum, state.LastPosition());
  if (free <= 0) return std::clamp(startPosition, state.minimum, last);
  // The inverse of the placement: 34 pixels move 34 * 90 / 68 = 45 positions.
  const long long moved = offset * static_cast<long long>(state.Range() - state.page + 1) / free;
  return static_cast<int>(std::clamp<long long>(startPosition + moved, state.minimum, last));
}

}  // namespace controls
