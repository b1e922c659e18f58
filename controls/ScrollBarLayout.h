#pragma once

namespace controls {

// Scroll information as a scroll bar mirrors it from its owner.
struct ScrollState {
  int minimum = 0;
  int maximum = 100;
  int page = 0;
  int position = 0;

  int Range() const { return maximum - minimum; }
  // The last position the page can start at; below the minimum when nothing scrolls.
  int LastPosition() const { return page > 0 ? maximum - page + 1 : maximum; }
  bool CanScroll() const { return page <= Range(); }
};

// The parts of a scroll bar along its length, from the first arrow to the second.
enum class ScrollBarPart { kNone, kFirstArrow, kPageUp, kThumb, kPageDown, kSecondArrow };

// Where the parts of a bar `length` pixels long and `thickness` thick lie along it.
struct ScrollBarLayout {
  // Thumbs are never shorter than this; a track too short for one has no thumb.
  static constexpr int kMinimumThumb = 12;

  int length = 0;
  int arrow = 0;        // each arrow's length
  int track = 0;        // between the arrows
  int thumb = 0;        // 0: no thumb
  int thumbOffset = 0;  // from the track's start

  static ScrollBarLayout Compute(int length, int thickness, const ScrollState& state);
  // Like Compute, with the thumb at a position other than the state's (while dragging).
  static ScrollBarLayout Compute(int length, int thickness, const ScrollState& state, int position);

  int TrackStart() const { return arrow; }
  int ThumbStart() const { return arrow + thumbOffset; }
  int ThumbEnd() const { return ThumbStart() + thumb; }
  int SecondArrowStart() const { return length - arrow; }

  // The part under a point `along` pixels from the bar's start.
  ScrollBarPart HitTest(int along) const;
  // The position a thumb dragged by `offset` pixels reaches from `startPosition`, kept
  // where a page can start.
  int DraggedPosition(const ScrollState& state, int startPosition, int offset) const;
};

}  // namespace controls
