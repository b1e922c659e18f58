/*
 * Cuts a skin into per-state cells and paints bars from them. The constructor keeps vertical cells
 * as they are and horizontal ones transposed, both at index row * pieces + piece, which Cell reads
 * back. Draw lays down the track, any lit page area, the arrows, then the thumb, each through
 * DrawAlong.
 */
#include "controls/ScrollBarSkin.h"

#include <algorithm>

namespace controls {

namespace {

// Only columns 0..7 are ever cut; the ninth just sets the column width.
constexpr int kColumns = 9;
constexpr int kHorizontalGroup = 4;

// A rectangle of a bar (or of a cell in bar orientation) from its span along the bar.
platform::Rect Along(bool vertical, int start, int end, int thickness) {
  return vertical ? platform::Rect{0, start, thickness, end}
                  : platform::Rect{start, 0, end, thickness};
}

// Copies a cell out of the skin; turned, its top edge becomes its left edge.
platform::Bitmap CutCell(const platform::Bitmap& skin, const platform::Rect& cell, bool turned) {
  platform::Bitmap out(turned ? cell.Height() : cell.Width(),
                       turned ? cell.Width() : cell.Height());
  if (out.IsEmpty()) return out;
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      const std::uint32_t pixel = skin.PixelAt(cell.left + x, cell.top + y);
      if (turned) {
        // A transpose: cell pixel (x 2, y 5) lands in column 5 of row 2, so a 12 by 30 cell
        // becomes 30 by 12.
        out.Row(x)[y] = pixel;
      } else {
        out.Row(y)[x] = pixel;
      }
    }
  }
  out.MarkDirty();
  return out;
}

}  // namespace

ScrollBarSkin::ScrollBarSkin(const platform::Bitmap& skin) {
  // Example: a 108 by 90 skin gives cells 12 wide and 30 long; a skin narrower than 9 or shorter
  // than 3 pixels leaves this skin empty.
  const int width = skin.Width() / kColumns;
  const int height = skin.Height() / kRows;
  if (width == 0 || height == 0) return;
  // Pending drawing on the skin lands before PixelAt reads it.
  skin.Flush();
  for (int piece = 0; piece < kPieces; ++piece) {
    for (int row = 0; row < kRows; ++row) {
      const auto cell = [&](int group) {
        const int left = (group + piece) * width;
        return platform::Rect{left, row * height, left + width, (row + 1) * height};
      };
      m_vertical[row * kPieces + piece] = CutCell(skin, cell(0), false);
      m_horizontal[row * kPieces + piece] = CutCell(skin, cell(kHorizontalGroup), true);
    }
  }
  m_thickness = width;
  m_cellLength = height;
}

const platform::Bitmap& ScrollBarSkin::Cell(bool vertical, Piece piece, Row row) const {
  const std::size_t index = static_cast<std::size_t>(row) * kPieces + static_cast<int>(piece);
  return vertical ? m_vertical[index] : m_horizontal[index];
}

void ScrollBarSkin::DrawAlong(platform::DeviceContext& dc, bool vertical,
                              const platform::Bitmap& cell, int start, int length,
                              bool stretch) const {
  if (length <= 0 || cell.IsEmpty()) return;
  const int cellLength = m_cellLength;
  const auto at = [&](int along) {
    return vertical ? platform::Point{0, start + along} : platform::Point{start + along, 0};
  };
  const auto part = [&](int from, int to) { return Along(vertical, from, to, m_thickness); };
  if (!stretch) {
    // Example: cell 30 and arrow 12 skip 9 pixels and show 9..21; an arrow longer than its cell is
    // stretched pixel by pixel.
    if (cellLength >= length) {
      // A cell longer than the arrow shows its middle, where the arrow's picture is.
      const int skip = (cellLength - length) / 2;
      dc.Blit(at(0), cell, part(skip, skip + length));
    } else {
      dc.StretchBlit(part(0, length).Offset(at(0)), cell, part(0, cellLength),
                     platform::StretchMode::kNearest);
    }
    return;
  }
  // The ends leave at least one middle pixel: cell 30 gives ends of 6 and a middle of 18, cell 10
  // ends of 4 and a middle of 2.
  const int end = std::min(kEndLength, (cellLength - 1) / 2);
  // Too short for both ends: length 9 takes the cell's first 4 pixels and its last 5.
  if (length <= 2 * end) {
    const int head = length / 2;
    dc.Blit(at(0), cell, part(0, head));
    dc.Blit(at(head), cell, part(cellLength - (length - head), cellLength));
    return;
  }
  dc.Blit(at(0), cell, part(0, end));
  const int middle = cellLength - 2 * end;
  // Length 50 with ends 6 and middle 18 tiles at 6 and 24, then only 2 pixels at 42, leaving
  // 44..50 for the tail.
  for (int along = end; along < length - end; along += middle) {
    const int piece = std::min(middle, length - end - along);
    dc.Blit(at(along), cell, part(end, end + piece));
  }
  dc.Blit(at(length - end), cell, part(cellLength - end, cellLength));
}

void ScrollBarSkin::Draw(platform::DeviceContext& dc, bool vertical,
                         const platform::ScrollGeometry& parts, platform::ScrollPart hot,
                         platform::ScrollPart pressed, bool enabled) const {
  using platform::ScrollPart;
  if (IsEmpty()) return;
  const auto rowOf = [&](ScrollPart part) {
    // A disabled bar shows every part normal; pressed wins over hot when both name the same part.
    if (!enabled) return Row::kNormal;
    if (part == pressed) return Row::kPressed;
    return part == hot ? Row::kHover : Row::kNormal;
  };
  // Spans along the bar.
  const auto from = [vertical](const platform::Rect& r) { return vertical ? r.top : r.left; };
  const auto to = [vertical](const platform::Rect& r) { return vertical ? r.bottom : r.right; };
  const int trackStart = to(parts.firstArrow);
  const int trackEnd = from(parts.secondArrow);
  const bool thumb = enabled && !parts.thumb.IsEmpty();
  DrawAlong(dc, vertical, Cell(vertical, Piece::kTrack, Row::kNormal), trackStart,
            trackEnd - trackStart, true);
  if (thumb) {
    // A lit page area is the track in another row, shown only between its ends.
    for (const ScrollPart area : {ScrollPart::kPageBack, ScrollPart::kPageForward}) {
      const Row row = rowOf(area);
      const platform::Rect& rect =
          area == ScrollPart::kPageBack ? parts.pageBack : parts.pageForward;
      if (row == Row::kNormal || rect.IsEmpty()) continue;
      // The whole track is drawn in the lit row and only the page area's span copied out, so its
      // tiling lines up with the normal track beneath.
      platform::Bitmap lit(vertical ? m_thickness : trackEnd - trackStart,
                           vertical ? trackEnd - trackStart : m_thickness);
      platform::DeviceContext litDc(lit);
      DrawAlong(litDc, vertical, Cell(vertical, Piece::kTrack, row), 0, trackEnd - trackStart,
                true);
      lit.Flush();
      // The source span is shifted by trackStart because the lit bitmap begins at the track's
      // start.
      dc.Blit(vertical ? platform::Point{0, from(rect)} : platform::Point{from(rect), 0}, lit,
              Along(vertical, from(rect) - trackStart, to(rect) - trackStart, m_thickness));
    }
  }
  DrawAlong(dc, vertical, Cell(vertical, Piece::kFirstArrow, rowOf(ScrollPart::kFirstArrow)),
            from(parts.firstArrow), to(parts.firstArrow) - from(parts.firstArrow), false);
  DrawAlong(dc, vertical, Cell(vertical, Piece::kSecondArrow, rowOf(ScrollPart::kSecondArrow)),
            from(parts.secondArrow), to(parts.secondArrow) - from(parts.secondArrow), false);
  // The thumb is painted last, over the track.
  if (thumb) {
    DrawAlong(dc, vertical, Cell(vertical, Piece::kThumb, rowOf(ScrollPart::kThumb)),
              from(parts.thumb), to(parts.thumb) - from(parts.thumb), true);
  }
}

}  // namespace controls
