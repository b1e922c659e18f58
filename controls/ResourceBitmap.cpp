/*
 * Gives the library's numbered bitmaps: the submenu arrow is painted in code, every other positive
 * number is read from a file beside the module, and any other number gives an empty bitmap.
 */
#include "controls/ResourceBitmap.h"

#include <cairo.h>

#include "controls/SkinImage.h"
#include "platform/DecimalText.h"
#include "platform/Folders.h"
#include "platform/graphics/DeviceContext.h"

namespace controls {

namespace {

constexpr int kArrowWidth = 10;

platform::Bitmap SubmenuArrow() {
  platform::Bitmap arrow(kArrowWidth, kSubmenuArrowHeight);
  if (arrow.IsEmpty()) return arrow;
  arrow.Fill(0xFF000000);
  platform::DeviceContext dc(arrow);
  cairo_t* cr = dc.Cairo();
  // Without antialiasing the triangle's edge pixels keep the arrow colour instead of blending into
  // the black ground.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_move_to(cr, 3, 4);
  cairo_line_to(cr, 7, 8);
  cairo_line_to(cr, 3, 12);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.25, 0.27, 0.3);
  cairo_fill(cr);
  arrow.Flush();
  return arrow;
}

}  // namespace

platform::Bitmap LoadResourceBitmap(int id) {
  if (id == kSubmenuArrowBitmap) return SubmenuArrow();
  platform::Bitmap bitmap;
  if (id > 0) {
    // The folder is found from this function's own address, so it is the module's folder, not the
    // program's.
    LoadSkinImage(platform::ModuleFolder(reinterpret_cast<const void*>(&LoadResourceBitmap)) +
                      "Skins/res/" + platform::DecimalTextUtf8(id) + ".bmp",
                  bitmap);
  }
  return bitmap;
}

}  // namespace controls
