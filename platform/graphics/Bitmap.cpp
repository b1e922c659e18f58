/*
 * Owns one cairo ARGB32 image surface per non-empty bitmap and exposes its memory as rows of
 * 32-bit words. Direct writes (Clone, Fill) call Flush before touching pixels and MarkDirty after,
 * so cairo's view stays in step with the memory. Moves hand the surface over and leave the other
 * bitmap empty.
 */
#include "platform/graphics/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

bool Bitmap::IsSizeAllowed(int width, int height) {
  // The product is taken in 64 bits so two large sides cannot overflow int; 16384 by 16384 passes
  // the side limit, but its 2^28 pixels exceed kMaxPixels.
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         std::int64_t{width} * height <= kMaxPixels;
}

Bitmap::Bitmap(int width, int height) {
  // A refused size leaves every member at its empty default, so IsEmpty reports the failure.
  if (!IsSizeAllowed(width, height)) return;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  m_surface = surface;
  m_pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  m_width = width;
  m_height = height;
  // cairo gives the stride in bytes and may pad rows, so pixel addressing uses this rather than
  // the width.
  m_stridePixels = cairo_image_surface_get_stride(surface) / 4;
}

Bitmap::~Bitmap() { Reset(); }

Bitmap::Bitmap(Bitmap&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_pixels(std::exchange(other.m_pixels, nullptr)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_stridePixels(std::exchange(other.m_stridePixels, 0)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    Reset();
    m_surface = std::exchange(other.m_surface, nullptr);
    m_pixels = std::exchange(other.m_pixels, nullptr);
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_stridePixels = std::exchange(other.m_stridePixels, 0);
  }
  return *this;
}

void Bitmap::Reset() {
  if (m_surface) cairo_surface_destroy(m_surface);
  m_surface = nullptr;
  m_pixels = nullptr;
  m_width = m_height = m_stridePixels = 0;
}

Bitmap Bitmap::Clone() const {
  if (IsEmpty()) return {};
  Flush();
  Bitmap copy(m_width, m_height);
  if (copy.IsEmpty()) return copy;
  for (int y = 0; y < m_height; ++y)
    std::memcpy(copy.Row(y), Row(y), static_cast<size_t>(m_width) * 4);
  copy.MarkDirty();
  return copy;
}

void Bitmap::MarkDirty() {
  if (m_surface) cairo_surface_mark_dirty(m_surface);
}

void Bitmap::Flush() const {
  if (m_surface) cairo_surface_flush(m_surface);
}

void Bitmap::Fill(std::uint32_t pixel) {
  if (IsEmpty()) return;
  Flush();
  for (int y = 0; y < m_height; ++y) std::fill_n(Row(y), m_width, pixel);
  MarkDirty();
}

}  // namespace platform
