/*
 * Integer point, size and rectangle value types; rectangles are half-open, and their set
 * operations treat any rectangle without area as empty.
 */
#pragma once

#include <algorithm>

namespace platform {

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(const Point& other) const { return Point{x + other.x, y + other.y}; }
  Point operator-(const Point& other) const { return Point{x - other.x, y - other.y}; }
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Right and bottom are exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Zero or negative width or height makes a rectangle empty, whatever its position.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // E.g. {0, 0, 10, 10} contains (9, 9) but not (10, 0).
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point TopLeft() const { return Point{left, top}; }
  Rect Offset(Point by) const { return Rect{left + by.x, top + by.y, right + by.x, bottom + by.y}; }
  Rect Intersect(const Rect& other) const {
    const Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                 std::min(bottom, other.bottom)};
    // Disjoint rectangles give the zero rectangle, not a reversed one; e.g. {0, 0, 5, 5} and {10,
    // 0, 20, 5} give {}.
    return r.IsEmpty() ? Rect{} : r;
  }
  Rect Union(const Rect& other) const {
    // An empty side is ignored, so its position never stretches the union.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return Rect{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
