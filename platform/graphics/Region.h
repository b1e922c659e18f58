#pragma once

#include <span>
#include <vector>

#include "platform/Geometry.h"

typedef struct _cairo_region cairo_region_t;

namespace platform {

// A set of pixels made of rectangles (a window's shape, a clip, an invalid area), kept by
// cairo's region type. Copying copies the rectangles; moving is cheap. A region whose
// memory ran out is empty and answers false to every later change.
class Region {
 public:
  Region();
  explicit Region(const Rect& rect);
  static Region FromRects(std::span<const Rect> rects);
  ~Region();
  Region(const Region& other);
  Region& operator=(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(Region&& other) noexcept;

  bool IsEmpty() const;
  Rect Extents() const;
  int RectCount() const;
  Rect RectAt(int index) const;
  std::vector<Rect> Rects() const;
  bool Contains(Point point) const;
  bool operator==(const Region& other) const;

  // Each returns false when memory ran out.
  bool Union(const Region& other);
  bool Union(const Rect& rect);
  bool Intersect(const Region& other);
  bool Intersect(const Rect& rect);
  bool Subtract(const Region& other);
  bool Subtract(const Rect& rect);
  void Translate(int dx, int dy);

  // For cairo and pixman callers; never null.
  cairo_region_t* Native() const { return m_region; }

 private:
  explicit Region(cairo_region_t* adopted);
  bool Check(int status);

  cairo_region_t* m_region;
};

}  // namespace platform
