/*
 * Draws the shared control look with cairo on a DeviceContext. Each shape function saves the cairo
 * state, builds a path, sets the colour, fills or strokes, and then restores, so no colour, line
 * width or cap leaks into the caller's later drawing. ControlFont supplies the font that every
 * control starts from.
 */
#include "platform/controls/ControlTheme.h"

#include <cairo.h>

#include <algorithm>

#include "platform/graphics/RoundedRectPath.h"

namespace platform::theme {
namespace {

void SetColor(cairo_t* cr, ColorRef color, double alpha = 1.0) {
  // ColorRef channels run from 0 to 255, while cairo takes 0.0 to 1.0, so 255 maps to 1.0.
  cairo_set_source_rgba(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0,
                        alpha);
}

}  // namespace

Font ControlFont() {
  Font font;
  font.face = u"Noto Sans CJK SC";
  font.height = 13;
  font.weight = 400;
  return font;
}

void FillRoundRect(DeviceContext& dc, const Rect& rect, double radius, ColorRef color) {
  if (rect.IsEmpty()) return;
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  RoundedRectPath(cr, rect.left, rect.top, rect.Width(), rect.Height(), radius);
  SetColor(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
}

void StrokeRoundRect(DeviceContext& dc, const Rect& rect, double radius, ColorRef color,
                     double width) {
  if (rect.IsEmpty()) return;
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  // Cairo strokes centred on the path, so the path is inset by half the width. A width of 2 on a
  // rectangle from 0 to 100 puts the path at 1 and 99, and the ink then covers exactly 0 to 100.
  // The radius shrinks by the same half so the outer edge keeps the requested rounding.
  const double half = width / 2;
  RoundedRectPath(cr, rect.left + half, rect.top + half, rect.Width() - width,
                  rect.Height() - width, radius - half);
  SetColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void FocusRing(DeviceContext& dc, const Rect& rect, double radius) {
  StrokeRoundRect(dc, rect, radius, kFocusRing, kFocusRingWidth);
}

void Chevron(DeviceContext& dc, const Rect& rect, ChevronDirection direction, ColorRef color) {
  if (rect.IsEmpty()) return;
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  const double cx = rect.left + rect.Width() / 2.0, cy = rect.top + rect.Height() / 2.0;
  // The arm length is a fifth of the shorter side, but at least 2. A 20 by 16 rectangle gives 3.2,
  // so a down chevron spans 6.4 across and 3.2 high around the centre.
  const double size = std::max(2.0, std::min(rect.Width(), rect.Height()) / 5.0);
  switch (direction) {
    case ChevronDirection::kUp:
      cairo_move_to(cr, cx - size, cy + size / 2);
      cairo_line_to(cr, cx, cy - size / 2);
      cairo_line_to(cr, cx + size, cy + size / 2);
      break;
    case ChevronDirection::kDown:
      cairo_move_to(cr, cx - size, cy - size / 2);
      cairo_line_to(cr, cx, cy + size / 2);
      cairo_line_to(cr, cx + size, cy - size / 2);
      break;
    case ChevronDirection::kLeft:
      cairo_move_to(cr, cx + size / 2, cy - size);
      cairo_line_to(cr, cx - size / 2, cy);
      cairo_line_to(cr, cx + size / 2, cy + size);
      break;
    case ChevronDirection::kRight:
      cairo_move_to(cr, cx - size / 2, cy - size);
      cairo_line_to(cr, cx + size / 2, cy);
      cairo_line_to(cr, cx - size / 2, cy + size);
      break;
  }
  SetColor(cr, color);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace platform::theme
