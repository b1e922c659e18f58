/*
 * Holds the pixel helpers the graphics tests share: building a bitmap from letter rows, comparing
 * two bitmaps channel by channel, and finding the box around non-background pixels. Both readers
 * call Flush on their bitmaps before reading any pixel with PixelAt.
 */
#include "PixelTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace platform::test {

Bitmap BitmapFromArt(const PixelArt& art, const Palette& palette) {
  // The width comes from the first row. at(0) throws on empty art, and palette.at throws on a
  // letter missing from the palette.
  Bitmap bitmap(static_cast<int>(art.at(0).size()), static_cast<int>(art.size()));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) bitmap.Row(y)[x] = palette.at(art[y][x]);
  // Pixels were written through Row, so the bitmap is marked dirty afterwards.
  bitmap.MarkDirty();
  return bitmap;
}

::testing::AssertionResult PixelsNear(const Bitmap& actual, const Bitmap& reference,
                                      int tolerance) {
  // A size mismatch is reported before any pixel is read, so PixelAt is only called on coordinates
  // both bitmaps have.
  if (actual.Size() != reference.Size())
    return ::testing::AssertionFailure()
           << "size " << actual.Width() << "x" << actual.Height() << ", reference "
           << reference.Width() << "x" << reference.Height();
  actual.Flush();
  reference.Flush();
  int mismatches = 0;
  std::ostringstream first;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      const std::uint32_t a = actual.PixelAt(x, y), r = reference.PixelAt(x, y);
      // Each of the four bytes is compared, and one byte over the tolerance counts the pixel once.
      // With tolerance 1, 0xFF7F0000 against 0xFF800000 differs by 1 and passes.
      for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((r >> shift) & 0xFF)) > tolerance) {
          if (mismatches++ == 0)
            first << "first at (" << x << ", " << y << "): 0x" << std::hex << a << " vs 0x" << r;
          break;
        }
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << mismatches << " pixels differ; " << first.str();
}

Rect InkBounds(const Bitmap& bitmap, std::uint32_t background) {
  bitmap.Flush();
  // Starts inverted (left = width, top = height, right = bottom = 0) so the first ink pixel sets
  // all four edges. With no ink the box stays inverted and empty, and Rect{} is returned.
  Rect bounds{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.PixelAt(x, y) != background) {
        bounds.left = std::min(bounds.left, x);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x + 1);
        bounds.bottom = std::max(bounds.bottom, y + 1);
      }
  return bounds.IsEmpty() ? Rect{} : bounds;
}

}  // namespace platform::test
