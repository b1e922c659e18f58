/*
 * Wraps a cairo region handle with value semantics. Each Region owns one handle: copies duplicate
 * it, and moves hand it over while leaving the source a fresh empty region, so the pointer is
 * never null. Each set operation passes cairo's status to Check, which turns a failed region into
 * an empty one.
 */
#include "platform/graphics/Region.h"

#include <cairo.h>

#include <utility>

namespace platform {
namespace {

cairo_rectangle_int_t ToCairo(const Rect& rect) {
  // Any empty rect, wherever it lies, becomes the zero rectangle, so one with right before left
  // never reaches cairo as a negative width.
  if (rect.IsEmpty()) return {0, 0, 0, 0};
  return {rect.left, rect.top, rect.Width(), rect.Height()};
}

Rect FromCairo(const cairo_rectangle_int_t& rect) {
  return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

}  // namespace

Region::Region() : m_region(cairo_region_create()) {}

Region::Region(const Rect& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  m_region = cairo_region_create_rectangle(&r);
}

Region::Region(cairo_region_t* adopted) : m_region(adopted) {}

// Empty input rectangles are dropped. If none are left, cairo gets a count of zero and the region
// is empty.
Region Region::FromRects(std::span<const Rect> rects) {
  std::vector<cairo_rectangle_int_t> converted;
  converted.reserve(rects.size());
  for (const Rect& rect : rects)
    if (!rect.IsEmpty()) converted.push_back(ToCairo(rect));
  return Region(
      cairo_region_create_rectangles(converted.data(), static_cast<int>(converted.size())));
}

Region::~Region() { cairo_region_destroy(m_region); }

Region::Region(const Region& other) : m_region(cairo_region_copy(other.m_region)) {}

Region& Region::operator=(const Region& other) {
  if (this != &other) {
    cairo_region_t* copy = cairo_region_copy(other.m_region);
    cairo_region_destroy(m_region);
    m_region = copy;
  }
  return *this;
}

// The moved-from region gets a new empty handle instead of null, so its Native() and destructor
// keep working.
Region::Region(Region&& other) noexcept
    : m_region(std::exchange(other.m_region, cairo_region_create())) {}

Region& Region::operator=(Region&& other) noexcept {
  // Swapping hands this region's old handle to the source, whose destructor frees it.
  std::swap(m_region, other.m_region);
  return *this;
}

bool Region::IsEmpty() const { return cairo_region_is_empty(m_region); }

Rect Region::Extents() const {
  cairo_rectangle_int_t extents;
  cairo_region_get_extents(m_region, &extents);
  return FromCairo(extents);
}

int Region::RectCount() const { return cairo_region_num_rectangles(m_region); }

Rect Region::RectAt(int index) const {
  cairo_rectangle_int_t rect;
  cairo_region_get_rectangle(m_region, index, &rect);
  return FromCairo(rect);
}

std::vector<Rect> Region::Rects() const {
  // Fills the vector by index from cairo's rectangles for the region.
  std::vector<Rect> rects(static_cast<size_t>(RectCount()));
  for (size_t i = 0; i < rects.size(); ++i) rects[i] = RectAt(static_cast<int>(i));
  return rects;
}

bool Region::Contains(Point point) const {
  return cairo_region_contains_point(m_region, point.x, point.y);
}

bool Region::operator==(const Region& other) const {
  return cairo_region_equal(m_region, other.m_region);
}

// On failure the handle is replaced by a new empty region and false is returned.
bool Region::Check(int status) {
  if (status == CAIRO_STATUS_SUCCESS) return true;
  cairo_region_destroy(m_region);
  m_region = cairo_region_create();
  return false;
}

bool Region::Union(const Region& other) {
  return Check(cairo_region_union(m_region, other.m_region));
}

bool Region::Union(const Rect& rect) {
  // An empty rectangle changes nothing under union or subtraction, so it skips cairo and reports
  // success.
  if (rect.IsEmpty()) return true;
  const cairo_rectangle_int_t r = ToCairo(rect);
  return Check(cairo_region_union_rectangle(m_region, &r));
}

bool Region::Intersect(const Region& other) {
  return Check(cairo_region_intersect(m_region, other.m_region));
}

// There is no early return here, because intersecting with an empty rectangle must empty the
// region, which the zero rectangle from ToCairo does.
bool Region::Intersect(const Rect& rect) {
  const cairo_rectangle_int_t r = ToCairo(rect);
  return Check(cairo_region_intersect_rectangle(m_region, &r));
}

bool Region::Subtract(const Region& other) {
  return Check(cairo_region_subtract(m_region, other.m_region));
}

bool Region::Subtract(const Rect& rect) {
  if (rect.IsEmpty()) return true;
  const cairo_rectangle_int_t r = ToCairo(rect);
  return Check(cairo_region_subtract_rectangle(m_region, &r));
}

void Region::Translate(int dx, int dy) { cairo_region_translate(m_region, dx, dy); }

}  // namespace platform
