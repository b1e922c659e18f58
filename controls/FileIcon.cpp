/*
 * Finds a file's desktop icon. FileIconNames asks GIO for the file's content type and collects its
 * themed icon names, then its generic icon name, without duplicates. LoadFileIcon passes that list
 * to FindIconFile, loads the PNG found and scales it to the requested square. It draws a plain
 * document sheet when no file is found or loading fails.
 */
#include "controls/FileIcon.h"

#include <cairo.h>
#include <gio/gio.h>

#include <algorithm>

#include "controls/IconTheme.h"
#include "controls/SkinImage.h"
#include "platform/graphics/DeviceContext.h"

namespace controls {

namespace {

// Null names and repeats are skipped, so each name keeps its first, most specific place.
void AddName(std::vector<std::string>& names, const char* name) {
  if (name != nullptr && std::find(names.begin(), names.end(), name) == names.end())
    names.emplace_back(name);
}

// A sheet with a folded corner, for files the theme has no picture of.
platform::Bitmap PlainDocumentIcon(int size) {
  platform::Bitmap icon(size, size);
  // A bitmap that could not be made is returned unpainted.
  if (icon.IsEmpty()) return icon;
  platform::DeviceContext dc(icon);
  cairo_t* cr = dc.Cairo();
  // The fold is 28% of the side: at size 32 it is about 9 pixels, on a sheet from x 5.8 to 26.2.
  const double s = size, fold = s * 0.28;
  cairo_move_to(cr, s * 0.18, s * 0.06);
  cairo_line_to(cr, s * 0.82 - fold, s * 0.06);
  cairo_line_to(cr, s * 0.82, s * 0.06 + fold);
  cairo_line_to(cr, s * 0.82, s * 0.94);
  cairo_line_to(cr, s * 0.18, s * 0.94);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
  // The outline is one twenty-fourth of the size but never under 1 pixel: 2 at size 48.
  cairo_set_line_width(cr, std::max(1.0, s / 24));
  cairo_stroke(cr);
  // A second path draws the fold's inner edges.
  cairo_move_to(cr, s * 0.82 - fold, s * 0.06);
  cairo_line_to(cr, s * 0.82 - fold, s * 0.06 + fold);
  cairo_line_to(cr, s * 0.82, s * 0.06 + fold);
  cairo_stroke(cr);
  icon.Flush();
  return icon;
}

}  // namespace

std::vector<std::string> FileIconNames(const std::string& path) {
  std::vector<std::string> names;
  GFile* file = g_file_new_for_path(path.c_str());
  // Only the content type is asked for. Errors are not reported, and a null info yields an empty
  // list.
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                      G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  g_object_unref(file);
  if (info == nullptr) return names;
  const char* type = g_file_info_get_content_type(info);
  if (type != nullptr) {
    // The returned icon is a new reference, released below whether or not it is themed.
    GIcon* icon = g_content_type_get_icon(type);
    if (icon != nullptr && G_IS_THEMED_ICON(icon)) {
      for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon));
           name != nullptr && *name != nullptr; ++name) {
        AddName(names, *name);
      }
    }
    if (icon != nullptr) g_object_unref(icon);
    // The generic name is newly allocated and may be null, which AddName skips and g_free accepts.
    gchar* generic = g_content_type_get_generic_icon_name(type);
    AddName(names, generic);
    g_free(generic);
  }
  g_object_unref(info);
  return names;
}

platform::Bitmap LoadFileIcon(const std::string& path, int size) {
  const std::string file = FindIconFile(FileIconNames(path), size);
  platform::Bitmap picture;
  if (file.empty() || !LoadSkinImage(file, picture)) return PlainDocumentIcon(size);
  // A picture of the exact size is returned as is. Any other is stretched with halftone into the
  // full square, without keeping its aspect ratio.
  if (picture.Width() == size && picture.Height() == size) return picture;
  platform::Bitmap scaled(size, size);
  platform::DeviceContext(scaled).StretchBlit(scaled.Bounds(), picture, picture.Bounds(),
                                              platform::StretchMode::kHalftone);
  return scaled;
}

}  // namespace controls
