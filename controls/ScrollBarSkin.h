#pragma once

#include <array>

#include "platform/controls/ScrollBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

namespace controls {

// The look of a skinned scroll bar, cut from one bitmap of 9 columns by 3 rows. Columns 0..3
// are the vertical bar's first arrow, second arrow, thumb and track, columns 4..7 the
// horizontal bar's; rows are the normal, hover and pressed states. A cell is as wide as the
// bar is thick and its height runs along the bar, so a horizontal bar shows its cells
// turned on their side: the cell's top edge lies at the bar's left.
class ScrollBarSkin {
 public:
  enum class Piece { kFirstArrow, kSecondArrow, kThumb, kTrack };
  enum class Row { kNormal, kHover, kPressed };

  // Ends of the thumb and the track shown as they are; the middle between them is tiled.
  static constexpr int kEndLength = 6;
  // Thumbs are never shorter than this.
  static constexpr int kMinimumThumb = 12;

  ScrollBarSkin() = default;
  explicit ScrollBarSkin(const platform::Bitmap& skin);

  bool IsEmpty() const { return m_thickness == 0; }
  int Thickness() const { return m_thickness; }
  int CellLength() const { return m_cellLength; }
  // One cell as the bar shows it (a horizontal one already turned).
  const platform::Bitmap& Cell(bool vertical, Piece piece, Row row) const;

  // Paints a bar whose parts lie as `parts` says. `hot` is drawn in its hover row and
  // `pressed` in its pressed row; a disabled bar shows no thumb.
  void Draw(platform::DeviceContext& dc, bool vertical, const platform::ScrollGeometry& parts,
            platform::ScrollPart hot, platform::ScrollPart pressed, bool enabled) const;

 private:
  static constexpr int kPieces = 4;
  static constexpr int kRows = 3;
  using Cells = std::array<platform::Bitmap, kPieces * kRows>;

  // Draws a cell along the bar from `start` for `length` pixels: arrows as one cell,
  // thumbs and tracks with their ends kept and their middle tiled.
  void DrawAlong(platform::DeviceContext& dc, bool vertical, const platform::Bitmap& cell,
                 int start, int length, bool stretch) const;

  Cells m_vertical;
  Cells m_horizontal;
  int m_thickness = 0;
  int m_cellLength = 0;
};

}  // namespace controls
