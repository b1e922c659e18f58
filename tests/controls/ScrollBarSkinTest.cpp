/*
 * Tests ScrollBarSkin against a 9-by-3 grid of 16-pixel cells whose colours encode column and row,
 * so each sampled pixel shows which cell, state row and turn were used. Cells are read both
 * straight and turned for horizontal bars. A drawn bar is checked for its track ends, tiled
 * middle, and its hover, pressed and disabled looks.
 */
#include <gtest/gtest.h>

#include "controls/ScrollBarSkin.h"
#include "platform/graphics/Color.h"

namespace controls {
namespace {

using platform::ColorRef;
using platform::Rect;
using platform::Rgb;
using Piece = ScrollBarSkin::Piece;
using Row = ScrollBarSkin::Row;

constexpr int kCell = 16;
constexpr ColorRef kTrackHead = Rgb(250, 0, 0);
constexpr ColorRef kTrackTail = Rgb(0, 0, 250);
constexpr ColorRef kStripeA = Rgb(10, 10, 10);
constexpr ColorRef kStripeB = Rgb(200, 200, 200);

// Every cell one colour of its own, except the vertical track (column 3), whose first and
// last six rows differ from its striped middle, and the horizontal first arrow (column 4),
// whose upper half differs from its lower half.
ColorRef CellColour(int column, int row) { return Rgb(20 + column * 25, 40 + row * 70, 99); }
constexpr ColorRef kArrowUpperHalf = Rgb(1, 2, 3);

platform::Bitmap Skin() {
  platform::Bitmap skin(9 * kCell, 3 * kCell);
  for (int y = 0; y < skin.Height(); ++y) {
    for (int x = 0; x < skin.Width(); ++x) {
      const int column = x / kCell, row = y / kCell, inY = y % kCell;
      // Rows are 0 normal, 1 hover and 2 pressed, as the tests cast them. Each row adds 70 to the
      // green channel, so all three differ.
      ColorRef colour = CellColour(column, row);
      if (column == 3) {
        // In the track column, rows 0..5 are the head and 10..15 the tail. The middle stripes run
        // over rows 6..7 in A and 8..9 in B.
        colour = inY < 6 ? kTrackHead : inY >= 10 ? kTrackTail : inY < 8 ? kStripeA : kStripeB;
      }
      if (column == 4 && inY < kCell / 2) colour = kArrowUpperHalf;
      skin.Row(y)[x] = platform::OpaquePixel(colour);
    }
  }
  skin.MarkDirty();
  return skin;
}

// The parts of a bar 100 long and 16 thick: arrows 0..16 and 84..100, the thumb where
// given (none when thumbStart == thumbEnd).
platform::ScrollGeometry Parts(bool vertical, int thumbStart, int thumbEnd) {
  const auto span = [vertical](int from, int to) {
    return vertical ? Rect{0, from, kCell, to} : Rect{from, 0, to, kCell};
  };
  platform::ScrollGeometry parts;
  parts.firstArrow = span(0, 16);
  parts.secondArrow = span(84, 100);
  // With thumbEnd <= thumbStart the page areas and the thumb stay default, which gives a bar
  // without a thumb.
  if (thumbEnd > thumbStart) {
    parts.pageBack = span(16, thumbStart);
    parts.thumb = span(thumbStart, thumbEnd);
    parts.pageForward = span(thumbEnd, 84);
  }
  return parts;
}

using platform::ScrollPart;

class ScrollBarSkinTest : public ::testing::Test {
 protected:
  // Draws the bar into a fresh picture and answers the colour at a point of it.
  void Draw(bool vertical, const platform::ScrollGeometry& parts,
            ScrollPart hot = ScrollPart::kNone, ScrollPart pressed = ScrollPart::kNone,
            bool enabled = true) {
    // Each call starts from a new picture sized to the bar, so nothing of an earlier draw remains.
    picture = platform::Bitmap(vertical ? kCell : 100, vertical ? 100 : kCell);
    platform::DeviceContext dc(picture);
    skin.Draw(dc, vertical, parts, hot, pressed, enabled);
    picture.Flush();
  }
  ColorRef At(int x, int y) const { return platform::ColorOfPixel(picture.PixelAt(x, y)); }

  ScrollBarSkin skin{Skin()};
  platform::Bitmap picture;
};

TEST_F(ScrollBarSkinTest, CellsAreCutFromTheNineByThreeGrid) {
  ASSERT_EQ(skin.Thickness(), kCell);
  ASSERT_EQ(skin.CellLength(), kCell);
  const struct {
    Piece piece;
    Row row;
    int column;
  } cases[] = {{Piece::kFirstArrow, Row::kNormal, 0},
               {Piece::kSecondArrow, Row::kHover, 1},
               {Piece::kThumb, Row::kPressed, 2},
               {Piece::kTrack, Row::kNormal, 3}};
  for (const auto& c : cases) {
    // Columns 0..3 hold the vertical cells in the order first arrow, second arrow, thumb, track.
    // Pixel (3, 3) of the track lies in its head, so the track is skipped here.
    const platform::Bitmap& cell = skin.Cell(true, c.piece, c.row);
    ASSERT_EQ(cell.Size(), (platform::Size{kCell, kCell}));
    if (c.column != 3) {
      EXPECT_EQ(platform::ColorOfPixel(cell.PixelAt(3, 3)),
                CellColour(c.column, static_cast<int>(c.row)));
    }
    const platform::Bitmap& turned = skin.Cell(false, c.piece, c.row);
    // The horizontal cell comes from four columns further right. Its pixel (15, 15) maps to the
    // lower half of column 4, clear of that column's upper-half colour.
    EXPECT_EQ(platform::ColorOfPixel(turned.PixelAt(15, 15)),
              CellColour(c.column + 4, static_cast<int>(c.row)));
  }
  EXPECT_TRUE(ScrollBarSkin(platform::Bitmap(8, 2)).IsEmpty()) << "narrower than nine columns";
}

TEST_F(ScrollBarSkinTest, TrackKeepsItsSixPixelEndsAndTilesItsMiddle) {
  // Track 16..84 without a thumb.
  Draw(true, Parts(true, 0, 0));
  EXPECT_EQ(At(5, 8), CellColour(0, 0));
  EXPECT_EQ(At(5, 16), kTrackHead);
  EXPECT_EQ(At(5, 21), kTrackHead);
  const ColorRef middle[] = {kStripeA, kStripeA, kStripeB, kStripeB};
  // The track runs 16..84: head 16..21, then the stripe rows 6..9 repeated from 22 to 77 with
  // period 4, then tail 78..83.
  for (int y = 22; y < 78; ++y) EXPECT_EQ(At(5, y), middle[(y - 22) % 4]) << y;
  EXPECT_EQ(At(5, 78), kTrackTail);
  EXPECT_EQ(At(5, 83), kTrackTail);
  EXPECT_EQ(At(5, 90), CellColour(1, 0));
}

TEST_F(ScrollBarSkinTest, PressedAndHoveredPartsUseTheirRows) {
  const platform::ScrollGeometry parts = Parts(true, 16, 33);
  Draw(true, parts, ScrollPart::kSecondArrow, ScrollPart::kThumb);
  // The pressed thumb at 16..33 comes from column 2 in row 2, and the hovered second arrow from
  // column 1 in row 1.
  EXPECT_EQ(At(5, 20), CellColour(2, 2));
  EXPECT_EQ(At(5, 90), CellColour(1, 1));
  EXPECT_EQ(At(5, 8), CellColour(0, 0));
  Draw(true, parts, ScrollPart::kThumb, ScrollPart::kNone, false);
  EXPECT_EQ(At(5, 20), kTrackHead) << "a disabled bar shows no thumb";
}

TEST_F(ScrollBarSkinTest, HorizontalBarsShowTheirCellsTurned) {
  Draw(false, Parts(false, 16, 33), ScrollPart::kNone, ScrollPart::kPageForward);
  EXPECT_EQ(At(3, 8), kArrowUpperHalf) << "the cell's top lies at the bar's left";
  // Pixel 12 is in the cell's lower half, which has column 4's other colour.
  EXPECT_EQ(At(12, 8), CellColour(4, 0));
  EXPECT_EQ(At(20, 8), CellColour(6, 0));  // the thumb
  // The pressed page-forward area 33..84 uses the horizontal track column 7 in the pressed row.
  EXPECT_EQ(At(50, 8), CellColour(7, 2));  // the pressed page-down area
  EXPECT_EQ(At(90, 8), CellColour(5, 0));
}

}  // namespace
}  // namespace controls
