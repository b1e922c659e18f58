#pragma once

namespace controls {

// The arithmetic of a horizontal slider of `width` pixels whose thumb is `thumbWidth` wide,
// over the integer range minimum..maximum.
struct SliderGeometry {
  int width = 0;
  int thumbWidth = 0;
  int minimum = 0;
  int maximum = 10;

  // The thumb's left edge for a position (the position is not clamped here).
  int ThumbLeft(int position) const;
  // The value under a point `x` pixels from the slider's left edge: the ends of the track
  // snap to the minimum and the maximum, and in between a point half a step or more past
  // a value rounds up to the next.
  int ValueAt(int x) const;
};

}  // namespace controls
