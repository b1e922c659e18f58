#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/graphics/Color.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A 32-bit picture whose pixels are cairo's premultiplied ARGB32 words (BGRA bytes), rows
// top-down. A default-constructed bitmap is empty: it holds no picture, as a bitmap object
// does before anything was loaded into it. Moving is cheap; copies are explicit (Clone).
class Bitmap {
 public:
  // The largest picture accepted anywhere: image files claiming more are refused before
  // any memory is taken for them.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;
  static bool IsSizeAllowed(int width, int height);

  Bitmap() = default;
  // Transparent black pixels; empty when the size is not allowed or memory runs out.
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  Bitmap Clone() const;
  void Reset();  // back to empty

  bool IsEmpty() const { return m_surface == nullptr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  platform::Size Size() const { return {m_width, m_height}; }
  Rect Bounds() const { return {0, 0, m_width, m_height}; }
  int StrideInPixels() const { return m_stridePixels; }

  // Direct pixel access; after writing through these, call MarkDirty before cairo draws
  // from or onto the bitmap again.
  std::uint32_t* Row(int y) { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_stridePixels; }
  const std::uint32_t* Row(int y) const {
    return m_pixels + static_cast<std::ptrdiff_t>(y) * m_stridePixels;
  }
  std::uint32_t PixelAt(int x, int y) const { return Row(y)[x]; }
  void MarkDirty();
  // Finishes cairo's pending drawing so the pixels can be read directly.
  void Flush() const;

  void Fill(std::uint32_t pixel);

  // The cairo image surface over the pixels, for the display layer; null when empty.
  cairo_surface_t* Surface() const { return m_surface; }

 private:
  cairo_surface_t* m_surface = nullptr;
  std::uint32_t* m_pixels = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_stridePixels = 0;
};

}  // namespace platform
