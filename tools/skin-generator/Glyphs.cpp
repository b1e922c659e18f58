/*
 * Draws small named line icons with cairo. A table, built once, maps each name to a lambda that
 * strokes or fills paths in glyph units: a 16-unit square centred on the origin. DrawGlyph looks
 * the name up and moves the origin to the requested centre. It scales by size/16, sets the colour,
 * round caps and joins and a line width, then runs the lambda. All of this happens between
 * cairo_save and cairo_restore, so none of the settings reach the caller. The helpers hold strokes
 * that pairs of glyphs share, mirrored by a sign argument.
 */
#include "Glyphs.h"

#include <cmath>
#include <functional>
#include <map>

#include "Canvas.h"

namespace skins {

namespace {

// Glyphs are drawn on a 16 x 16 grid centred on the origin (-8..8).
using GlyphPainter = std::function<void(cairo_t*)>;

// Strokes at once, which also clears the path, so each call is a separate stroke. Glyphs that need
// joined corners use move_to/line_to themselves, so the round join applies.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// A direction of 1 puts the tip on the right at x = 2.5 and the open ends at x = -2.5. A direction
// of -1 mirrors every x for a left chevron. The arms span y -5..5.
void Chevron(cairo_t* cr, double direction) {
  cairo_move_to(cr, -2.5 * direction, -5);
  cairo_line_to(cr, 2.5 * direction, 0);
  cairo_line_to(cr, -2.5 * direction, 5);
  cairo_stroke(cr);
}

// A dy of 1 draws a shaft from y -6 to 6 with the head at the bottom: tip at y 6, arms back at y
// 1.5. A dy of -1 negates every y for an upward arrow. The head's x values keep their sign because
// the head is symmetric.
void Arrow(cairo_t* cr, double dy) {
  Line(cr, 0, -6 * dy, 0, 6 * dy);
  cairo_move_to(cr, -4.5, 1.5 * dy);
  cairo_line_to(cr, 0, 6 * dy);
  cairo_line_to(cr, 4.5, 1.5 * dy);
  cairo_stroke(cr);
}

// An open tray spans y 2..6.5 under a shaft from y -7 to 3. With out true, the head sits at the
// top (tip -7, arms at -3) and points away from the tray. Otherwise it sits at the shaft's lower
// end (tip 3, arms at -1) and points into the tray.
void TrayArrow(cairo_t* cr, bool out) {
  cairo_move_to(cr, -6.5, 2);
  cairo_line_to(cr, -6.5, 6.5);
  cairo_line_to(cr, 6.5, 6.5);
  cairo_line_to(cr, 6.5, 2);
  cairo_stroke(cr);
  Line(cr, 0, -7, 0, 3);
  const double tip = out ? -7 : 3;
  const double back = out ? -3 : -1;
  cairo_move_to(cr, -3.5, back);
  cairo_line_to(cr, 0, tip);
  cairo_line_to(cr, 3.5, back);
  cairo_stroke(cr);
}

// A function-local static is built on the first call and then shared; C++11 makes that
// initialisation happen once even under concurrent callers. The keys are exactly the names
// DrawGlyph accepts.
const std::map<std::string, GlyphPainter>& Glyphs() {
  static const std::map<std::string, GlyphPainter> kGlyphs = {
      {"left", [](cairo_t* cr) { Chevron(cr, -1); }},
      {"right", [](cairo_t* cr) { Chevron(cr, 1); }},
      {"up", [](cairo_t* cr) { Arrow(cr, -1); }},
      {"down", [](cairo_t* cr) { Arrow(cr, 1); }},
      {"chevron-down",
       [](cairo_t* cr) {
         cairo_move_to(cr, -4.5, -2);
         cairo_line_to(cr, 0, 2.5);
         cairo_line_to(cr, 4.5, -2);
         cairo_stroke(cr);
       }},
      {"close",
       [](cairo_t* cr) {
         Line(cr, -5, -5, 5, 5);
         Line(cr, 5, -5, -5, 5);
       }},
      {"minimise", [](cairo_t* cr) { Line(cr, -5.5, 0.5, 5.5, 0.5); }},
      {"plus",
       [](cairo_t* cr) {
         Line(cr, -6, 0, 6, 0);
         Line(cr, 0, -6, 0, 6);
       }},
      {"check",
       [](cairo_t* cr) {
         cairo_move_to(cr, -6, 0.5);
         cairo_line_to(cr, -2, 4.5);
         cairo_line_to(cr, 6, -4.5);
         cairo_stroke(cr);
       }},
      {"gear",
       [](cairo_t* cr) {
         // Eight teeth at 45° steps, each a radial stroke from the rim at radius 5 out to 7.5. For
         // example, i = 2 gives a = π/2 and a tooth from (0, 5) to (0, 7.5).
         for (int i = 0; i < 8; ++i) {
           const double a = i * M_PI / 4;
           Line(cr, 5 * std::cos(a), 5 * std::sin(a), 7.5 * std::cos(a), 7.5 * std::sin(a));
         }
         // The rim and the hub are stroked separately. cairo_arc draws a line from any current
         // point to the arc's start, so a single path would join the two circles.
         cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
         cairo_stroke(cr);
         cairo_arc(cr, 0, 0, 2, 0, 2 * M_PI);
         cairo_stroke(cr);
       }},
      {"home",
       [](cairo_t* cr) {
         cairo_move_to(cr, -7, -0.5);
         cairo_line_to(cr, 0, -7);
         cairo_line_to(cr, 7, -0.5);
         cairo_stroke(cr);
         cairo_move_to(cr, -5, -2);
         cairo_line_to(cr, -5, 6.5);
         cairo_line_to(cr, 5, 6.5);
         cairo_line_to(cr, 5, -2);
         cairo_stroke(cr);
         cairo_move_to(cr, -1.5, 6.5);
         cairo_line_to(cr, -1.5, 2);
         cairo_line_to(cr, 1.5, 2);
         cairo_line_to(cr, 1.5, 6.5);
         cairo_stroke(cr);
       }},
      {"people",
       [](cairo_t* cr) {
         cairo_arc(cr, -2.5, -3, 2.5, 0, 2 * M_PI);
         cairo_stroke(cr);
         // These arcs cover only the upper part of circles centred below each head (angles 1.15π
         // to 1.85π in cairo's y-down space), giving shoulders with no base line.
         cairo_arc(cr, -2.5, 7, 5.5, M_PI * 1.15, M_PI * 1.85);
         cairo_stroke(cr);
         cairo_arc(cr, 4, -2, 2, -M_PI * 0.6, M_PI * 0.8);
         cairo_stroke(cr);
         cairo_arc(cr, 4.5, 7, 4.5, M_PI * 1.3, M_PI * 1.85);
         cairo_stroke(cr);
       }},
      {"news",
       [](cairo_t* cr) {
         platform::RoundedRectPath(cr, -6.5, -6, 13, 12, 1.5);
         cairo_stroke(cr);
         Line(cr, -3.5, -2.5, 3.5, -2.5);
         Line(cr, -3.5, 0.5, 3.5, 0.5);
         Line(cr, -3.5, 3.5, 1, 3.5);
       }},
      {"play",
       [](cairo_t* cr) {
         platform::RoundedRectPath(cr, -7, -5.5, 14, 11, 3);
         cairo_stroke(cr);
         cairo_move_to(cr, -1.5, -2.5);
         cairo_line_to(cr, 2.5, 0);
         cairo_line_to(cr, -1.5, 2.5);
         // Closing and filling makes a solid triangle inside the stroked frame.
         cairo_close_path(cr);
         cairo_fill(cr);
       }},
      {"manage",
       [](cairo_t* cr) {
         // Three rows 4.5 units apart (y -4.5, 0, 4.5), each a filled dot of radius 1.1 followed
         // by a stroked line to its right.
         for (int i = 0; i < 3; ++i) {
           const double y = -4.5 + i * 4.5;
           cairo_arc(cr, -5.5, y, 1.1, 0, 2 * M_PI);
           cairo_fill(cr);
           Line(cr, -2.5, y, 6.5, y);
         }
       }},
      {"undo",
       [](cairo_t* cr) {
         // The arc starts near (-4.9, 0.1) on the left and sweeps over the top. The hook drawn
         // next has its corner at (-5, 1), right at that start.
         cairo_arc(cr, 0.5, 1, 5.5, -M_PI * 0.95, M_PI * 0.6);
         cairo_stroke(cr);
         cairo_move_to(cr, -7.5, -3.5);
         cairo_line_to(cr, -5, 1);
         cairo_line_to(cr, -1, -2);
         cairo_stroke(cr);
       }},
      {"trash",
       [](cairo_t* cr) {
         Line(cr, -6.5, -4.5, 6.5, -4.5);
         Line(cr, -2, -6.5, 2, -6.5);
         cairo_move_to(cr, -5, -4.5);
         cairo_line_to(cr, -4, 6.5);
         cairo_line_to(cr, 4, 6.5);
         cairo_line_to(cr, 5, -4.5);
         cairo_stroke(cr);
         Line(cr, -1.5, -1.5, -1.5, 3.5);
         Line(cr, 1.5, -1.5, 1.5, 3.5);
       }},
      {"pencil",
       [](cairo_t* cr) {
         cairo_move_to(cr, -6, 6);
         cairo_line_to(cr, -5.5, 2.5);
         cairo_line_to(cr, 3.5, -6.5);
         cairo_line_to(cr, 6.5, -3.5);
         cairo_line_to(cr, -2.5, 5.5);
         cairo_close_path(cr);
         cairo_stroke(cr);
         Line(cr, 1.5, -4.5, 4.5, -1.5);
       }},
      {"duplicate",
       [](cairo_t* cr) {
         platform::RoundedRectPath(cr, -6.5, -6.5, 9, 9, 1.5);
         cairo_stroke(cr);
         platform::RoundedRectPath(cr, -2.5, -2.5, 9, 9, 1.5);
         cairo_stroke(cr);
       }},
      {"reset",
       [](cairo_t* cr) {
         // This covers 1.8π of the circle and leaves a gap at the upper right. The arc starts near
         // (2.7, -5.3), where the hook with its corner at (4.5, -4.5) sits.
         cairo_arc(cr, 0, 0, 6, -M_PI * 0.35, M_PI * 1.45);
         cairo_stroke(cr);
         cairo_move_to(cr, 1.5, -7.5);
         cairo_line_to(cr, 4.5, -4.5);
         cairo_line_to(cr, 0.5, -3);
         cairo_stroke(cr);
       }},
      {"import", [](cairo_t* cr) { TrayArrow(cr, false); }},
      {"export", [](cairo_t* cr) { TrayArrow(cr, true); }},
      {"folder",
       [](cairo_t* cr) {
         cairo_move_to(cr, -7, 6);
         cairo_line_to(cr, -7, -5.5);
         cairo_line_to(cr, -2.5, -5.5);
         cairo_line_to(cr, -1, -3.5);
         cairo_line_to(cr, 7, -3.5);
         cairo_line_to(cr, 7, 6);
         cairo_close_path(cr);
         cairo_stroke(cr);
       }},
      {"keyboard",
       [](cairo_t* cr) {
         platform::RoundedRectPath(cr, -7.5, -5, 15, 10, 1.5);
         cairo_stroke(cr);
         // The four key squares, 3 units apart, collect into one path, and the single fill after
         // the loop paints them all.
         for (int i = 0; i < 4; ++i) {
           cairo_rectangle(cr, -5 + i * 3, -2.5, 1.5, 1.5);
         }
         cairo_fill(cr);
         Line(cr, -3.5, 2.2, 3.5, 2.2);
       }},
      {"clock",
       [](cairo_t* cr) {
         cairo_arc(cr, 0, 0, 6.5, 0, 2 * M_PI);
         cairo_stroke(cr);
         cairo_move_to(cr, 0, -4);
         cairo_line_to(cr, 0, 0);
         cairo_line_to(cr, 3, 2);
         cairo_stroke(cr);
       }},
      {"picture",
       [](cairo_t* cr) {
         platform::RoundedRectPath(cr, -7, -6, 14, 12, 1.5);
         cairo_stroke(cr);
         cairo_move_to(cr, -5, 4);
         cairo_line_to(cr, -1.5, 0);
         cairo_line_to(cr, 1, 2.5);
         cairo_line_to(cr, 3, 0.5);
         cairo_line_to(cr, 5.5, 4);
         cairo_stroke(cr);
         cairo_arc(cr, 3, -2.5, 1.3, 0, 2 * M_PI);
         cairo_fill(cr);
       }},
      {"record", [](cairo_t* cr) {
         cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
         cairo_fill(cr);
       }}};
  return kGlyphs;
}

}  // namespace

// The lookup runs before any state change, so an unknown name returns false and leaves the context
// untouched.
bool DrawGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size,
               unsigned colour) {
  const auto found = Glyphs().find(name);
  if (found == Glyphs().end()) return false;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // For example, size 16 gives a scale of 1, 32 gives 2, and 14 gives 0.875.
  const double scale = size / 16.0;
  cairo_scale(cr, scale, scale);
  SetColour(cr, colour);
  // Line width is in user units at stroke time, so the scale multiplies it. The drawn width is
  // 1.6·√scale pixels: 1.6 at size 16, about 2.26 at size 32, about 1.50 at size 14. Strokes
  // thicken more slowly than the icon grows.
  cairo_set_line_width(cr, 1.6 / std::sqrt(scale));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  found->second(cr);
  // Undoes the translate, scale, colour, width, cap and join set above.
  cairo_restore(cr);
  return true;
}

}  // namespace skins
