#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Region.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

enum class StretchMode {
  kNearest,   // each target pixel takes one source pixel
  kHalftone,  // target pixels average the source pixels they cover
};

enum class RasterOp {
  kCopy,    // the pen's colour
  kNotXor,  // the inverse of pen xor target: drawing the same line twice restores the picture
};

// Draws onto a Bitmap. Logical coordinates are shifted by the origin before they reach the
// target; drawing is limited to the clip region (target coordinates) and the target's
// bounds. The context is cheap: it holds no cairo or Pango state until a drawing call needs
// it. The target must outlive the context.
class DeviceContext {
 public:
  explicit DeviceContext(Bitmap& target);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  Bitmap& Target() { return *m_target; }

  // Logical (0, 0) lands on this point of the target.
  void SetOrigin(Point origin);
  Point Origin() const { return m_origin; }

  // The clip in target coordinates; without one the whole target is drawn on.
  void SetClipRegion(const Region& targetRegion);
  void ResetClip();
  // Narrows the clip to a rectangle given in logical coordinates.
  void IntersectClipRect(const Rect& logical);
  // The area that drawing can reach, in target coordinates.
  Region ClipRegion() const;

  // cairo over the target with the origin and clip applied, for drawing this class does
  // not offer (gradients, curves). Drawing made through it is visible to the other calls.
  cairo_t* Cairo();

  void FillRect(const Rect& rect, ColorRef color);
  // Outline one pixel wide inside the rectangle; every pixel is touched once, so kNotXor
  // drawn twice restores the picture.
  void FrameRect(const Rect& rect, ColorRef color, RasterOp op = RasterOp::kCopy);
  // A one-pixel pen line from `from` up to but not including `to`.
  void Line(Point from, Point to, ColorRef color, RasterOp op = RasterOp::kCopy);
  // The colour at a logical point; kInvalidColor outside the target or the clip.
  ColorRef GetPixel(Point point);

  // Copies pixels (alpha included) unchanged.
  void Blit(Point to, const Bitmap& source, const Rect& sourceRect);
  void Blit(Point to, const Bitmap& source) { Blit(to, source, source.Bounds()); }
  void StretchBlit(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                   StretchMode mode = StretchMode::kHalftone);
  // Composites the source over the target by its per-pixel alpha times constantAlpha/255,
  // stretching when the rectangles differ in size.
  void AlphaBlend(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                  std::uint8_t constantAlpha = 255);
  // Copies every source pixel whose colour is not the key colour, stretching nearest.
  void TransparentBlit(const Rect& to, const Bitmap& source, const Rect& sourceRect,
                       ColorRef keyColor);

  Size MeasureText(std::u16string_view text, const Font& font, int wrapWidth = -1);
  // Where a caret stands before each UTF-16 unit of one line of text, and after the last:
  // text.size() + 1 x offsets from the text's left edge (the second unit of a surrogate
  // pair shares the place of the first).
  std::vector<int> CaretOffsets(std::u16string_view text, const Font& font);
  // Draws with a transparent background, clipped to the rectangle.
  void DrawText(std::u16string_view text, const Rect& rect, const Font& font, ColorRef color,
                unsigned format);

 private:
  friend class PixelClip;
  void ApplyCairoState();
  PangoLayout* Layout(std::u16string_view text, const Font& font);

  Bitmap* m_target;
  Point m_origin;
  std::optional<Region> m_clip;
  cairo_t* m_cairo = nullptr;
  bool m_cairoStateStale = true;
  PangoLayout* m_layout = nullptr;
};

}  // namespace platform
