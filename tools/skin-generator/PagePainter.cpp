/*
 * Paints a page's skin images with cairo. PagePainter holds references to the theme, the
 * description and two layout documents, so they must outlive it. Paint fills the background, clips
 * to the page outline, and draws the panels, then each placed control in the state derived from
 * the Look, then the keys if the page has any. It finishes with a hairline border outside the
 * clip. PaintMask draws the matching two-tone mask. Whatever cannot be drawn is appended to
 * m_problems instead of stopping, so one painter gathers problems across every page and look it
 * paints.
 */
#include "PagePainter.h"

#include <cmath>

#include "Glyphs.h"
#include "PageControls.h"
#include "model/KeyMatrix.h"
#include "model/LightDefaults.h"
#include "pages/KeyboardPicture.h"
#include "platform/Text.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace skins {

namespace {

// compare clamps the count to the text's length, so a text shorter than the prefix compares
// unequal instead of throwing.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A preset colour of the lighting model (0x00BBGGRR) as 0xRRGGBB.
unsigned PresetRgb(int k) {
  // Swaps the low and high bytes and keeps the middle one: 0x00332211 becomes 0x112233.
  const uint32_t bgr = model::PresetColor(k);
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// The outline of the tall Enter key: the full width over the upper row, the lower row
// narrower by the notch on its left.
void TallEnterPath(cairo_t* cr, double x, double y, double w, double h, double notch, double r) {
  // The step between the rows sits 2 pixels above the middle. For h = 84, rowSplit is 40.
  const double rowSplit = (h - 4) / 2;
  // The outline runs clockwise from the top-left corner: across the top, down the right side, back
  // along the bottom to x + notch, up to the step, left to the left edge, then up to the start.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, x + w - r, y);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_line_to(cr, x + w, y + h - r);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_line_to(cr, x + notch + r, y + h);
  cairo_arc(cr, x + notch + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_line_to(cr, x + notch, y + rowSplit + r);
  // The negative arc turns the other way, making the corner where the notch meets the upper row
  // concave.
  cairo_arc_negative(cr, x + notch - r, y + rowSplit + r, r, 0, -M_PI / 2);
  cairo_line_to(cr, x + r, y + rowSplit);
  cairo_arc(cr, x + r, y + rowSplit - r, r, M_PI / 2, M_PI);
  cairo_line_to(cr, x, y + r);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace

// The notch of the tall Enter: how much narrower its lower row is.
constexpr double kEnterNotch = 12;

PagePainter::PagePainter(const SkinTheme& theme, const SkinDescription& description,
                         const xml::CXmlDoc& buttons, const xml::CXmlDoc& keyboard)
    : m_theme(theme), m_description(description), m_buttons(buttons), m_keyboard(keyboard) {}

// The half-pixel offset and the width minus one place the 1-pixel stroke on pixel centres, so a
// box of width w covers x to x + w exactly. fill_preserve keeps the path for the stroke.
void PagePainter::Box(cairo_t* cr, double x, double y, double w, double h, unsigned fill,
                      unsigned stroke, double radius) const {
  platform::RoundedRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, stroke);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PagePainter::PaintMask(Canvas& canvas, const PageSpec& page) const {
  cairo_t* cr = canvas.Cr();
  // With antialiasing off, the mask holds only pure white and pure black, with no grey along the
  // rounded corners. Afterwards the mode goes back to the default, not to the caller's earlier
  // setting.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  platform::RoundedRectPath(cr, 0, 0, page.width, page.height,
                            page.rounded ? m_theme.Length("radius-page") : 0);
  cairo_fill(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void PagePainter::Paint(Canvas& canvas, const PageSpec& page, Look look) {
  cairo_t* cr = canvas.Cr();
  // The background covers the whole canvas first, so the corners outside a rounded outline keep
  // that colour.
  SetColour(cr, C("background"));
  cairo_paint(cr);
  cairo_save(cr);
  platform::RoundedRectPath(cr, 0, 0, page.width, page.height,
                            page.rounded ? m_theme.Length("radius-page") : 0);
  // The clip keeps panels, controls and keys inside the outline. The restore after the keys
  // removes it before the border is stroked.
  cairo_clip(cr);
  for (const PanelSpec& panel : page.panels) PaintPanel(cr, panel);

  // Both Over looks map to kOver and both Down looks to kDown. kDisable keeps its state, and every
  // other look, kSet included, maps to kNormal. alternate is true only for the three "2" looks.
  const State state = look == Look::kOver || look == Look::kOver2   ? State::kOver
                      : look == Look::kDown || look == Look::kDown2 ? State::kDown
                      : look == Look::kDisable                      ? State::kDisable
                                                                    : State::kNormal;
  const bool alternate = look == Look::kNormal2 || look == Look::kOver2 || look == Look::kDown2;
  // The control list is rebuilt on each call. A control without a description or layout is
  // reported once for each look painted.
  for (const PlacedControl& control : PageControls(page, m_description, m_buttons)) {
    if (!control.spec) {
      m_problems.push_back(page.name + ": " + control.section + "/" + control.entry +
                           " has no description");
      continue;
    }
    if (!control.hasLayout) {
      m_problems.push_back(page.name + ": " + control.section + "/" + control.entry +
                           " has no layout");
      continue;
    }
    const xml::ControlLayout& r = control.layout;
    // The layout's edges become a size: left 10 and right 110 give w = 100.
    PaintControl(cr, control.spec->kind, r.left, r.top, r.right - r.left, r.bottom - r.top, state,
                 alternate);
  }
  // Keys are drawn after the controls, so they land on top. PaintKeys receives the Look itself
  // because it treats kSet apart from kNormal.
  if (page.keys) PaintKeys(cr, *page.keys, look);
  cairo_restore(cr);

  // A hairline around the outline separates the page from whatever lies behind it.
  const double radius = page.rounded ? m_theme.Length("radius-page") : 0;
  // Same half-pixel inset as Box. The clip is gone by now, so the line is drawn in full.
  platform::RoundedRectPath(cr, 0.5, 0.5, page.width - 1, page.height - 1, radius);
  SetColour(cr, C("border"));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void PagePainter::PaintPanel(cairo_t* cr, const PanelSpec& p) const {
  const double x = p.x, y = p.y, w = p.width, h = p.height;
  // A titlebar gets its 1-pixel border on its bottom edge, a footer on its top edge.
  if (p.style == "titlebar" || p.style == "footer") {
    FillRect(cr, x, y, w, h, C("titlebar"));
    FillRect(cr, x, p.style == "titlebar" ? y + h - 1 : y, w, 1, C("border"));
  } else if (p.style == "logo") {
    platform::RoundedRectPath(cr, x, y, w, h, 6);
    SetColour(cr, C("accent"));
    cairo_fill(cr);
    SetColour(cr, C("titlebar"));
    for (int i = 0; i < 3; ++i) {
      // Three bars 5 pixels apart. The middle bar (i = 1) starts 3 pixels lower and is 3 pixels
      // shorter (7 instead of 10), so all three end at y + 17.
      platform::RoundedRectPath(cr, x + 5 + i * 5, y + 7 + (i % 2) * 3, 4, 10 - (i % 2) * 3, 1);
      cairo_fill(cr);
    }
  } else if (p.style == "divider") {
    FillRect(cr, x, y, w, h, C("border"));
  } else if (p.style == "card") {
    Box(cr, x, y, w, h, C("surface"), C("border"), 10);
  } else if (p.style == "well") {
    FillRect(cr, x, y, w, h, C("well"));
  } else if (p.style == "plate") {
    Box(cr, x, y, w, h, C("well"), C("border"), 12);
  } else if (p.style == "message") {
    Box(cr, x, y, w, h, C("paper"), C("paper"), 8);
  } else if (p.style.rfind("channel-", 0) == 0) {
    // Which of the three colour values an edit holds, shown under it.
    const unsigned channel = p.style == "channel-red"     ? 0xE5484D
                             : p.style == "channel-green" ? 0x3DBE6C
                                                          : 0x4A8FF0;
    // A radius of half the height gives the strip round ends.
    platform::RoundedRectPath(cr, x, y, w, h, h / 2);
    SetColour(cr, channel);
    cairo_fill(cr);
  } else if (p.style == "swatch") {
    // The frame grows by one pixel on each side of the panel's rectangle.
    Box(cr, x - 1, y - 1, w + 2, h + 2, C("well"), C("border-strong"), 4);
  } else if (p.style == "colorarea") {
    // Hue across, from full colour at the top to a pale tint at the bottom; nothing dark,
    // since the pages ignore picks of nearly black pixels.
    cairo_surface_t* area = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, p.height);
    // Writing pixels directly requires a flush before the writes and mark_dirty after them. In
    // RGB24 each pixel is a 32-bit word with red in bits 16-23, and the top byte unused.
    cairo_surface_flush(area);
    unsigned char* data = cairo_image_surface_get_data(area);
    const int stride = cairo_image_surface_get_stride(area);
    for (int row = 0; row < p.height; ++row) {
      // pale runs from 0 on the top row to 0.85 on the bottom row; for a height of 101, row 50
      // gives 0.425. The height check avoids dividing by zero.
      const double pale = p.height > 1 ? 0.85 * row / (p.height - 1) : 0;
      for (int col = 0; col < p.width; ++col) {
        // Hue runs 0..6 across the width. The sector picks one of six ramps, and f is the position
        // within it. For width 120, column 30 gives hue 1.5, sector 1, f 0.5, so the colour is
        // (0.5, 1, 0).
        const double hue = 6.0 * col / p.width;
        const int sector = static_cast<int>(hue) % 6;
        const double f = hue - std::floor(hue);
        double rgb[3];
        const double up = f, down = 1 - f;
        const double table[6][3] = {{1, up, 0},   {down, 1, 0}, {0, 1, up},
                                    {0, down, 1}, {up, 0, 1},   {1, 0, down}};
        // Each channel moves toward 1 by pale; with pale 0.5, (0.5, 1, 0) becomes (0.75, 1, 0.5).
        // Every ramp has one channel at 1, so no pixel gets dark.
        for (int i = 0; i < 3; ++i) rgb[i] = table[sector][i] + (1 - table[sector][i]) * pale;
        auto* pixel = reinterpret_cast<uint32_t*>(data + row * stride) + col;
        *pixel = (static_cast<uint32_t>(std::lround(rgb[0] * 255)) << 16) |
                 (static_cast<uint32_t>(std::lround(rgb[1] * 255)) << 8) |
                 static_cast<uint32_t>(std::lround(rgb[2] * 255));
      }
    }
    cairo_surface_mark_dirty(area);
    // The framed well is drawn 2 pixels outside the area, then the gradient is painted over its
    // interior at (x, y).
    Box(cr, x - 2, y - 2, w + 4, h + 4, C("well"), C("border-strong"), 4);
    cairo_set_source_surface(cr, area, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(area);
  }
}

void PagePainter::PaintControl(cairo_t* cr, const std::string& kind, double x, double y, double w,
                               double h, State state, bool alternate) {
  const double radius = m_theme.Length("radius-control");
  const bool over = state == State::kOver;
  const bool down = state == State::kDown;
  const bool disabled = state == State::kDisable;
  // The glyph colour is muted when disabled, accent when pressed, and plain otherwise.
  const unsigned glyph = disabled ? C("glyph-muted") : down ? C("accent") : C("glyph");

  // These kinds leave the page image untouched under them.
  if (kind == "label" || kind == "heading" || kind == "hint" || kind == "hidden") return;
  if (kind == "button" || kind == "choice") {
    const unsigned fill = disabled ? C("surface")
                          : down   ? C("raised-down")
                          : over   ? C("raised-hover")
                                   : C("raised");
    const unsigned stroke = down ? C("accent") : over ? C("border-strong") : C("border");
    Box(cr, x, y, w, h, fill, stroke, radius);
    if (kind == "choice" && down) {
      // A pressed choice shows a 3-pixel accent bar 6 pixels in from its left edge, running from 8
      // pixels below its top to 8 pixels above its bottom.
      platform::RoundedRectPath(cr, x + 6, y + 8, 3, h - 16, 1.5);
      SetColour(cr, C("accent"));
      cairo_fill(cr);
    }
  } else if (kind == "primary") {
    const unsigned fill = disabled ? C("surface")
                          : down   ? C("raised-down")
                          : over   ? C("accent-hover")
                                   : C("accent-deep");
    Box(cr, x, y, w, h, fill, disabled ? C("border") : C("accent"), radius);
  } else if (kind == "record") {
    // Recording is the one place for red: a dot on a plain button, a red fill while it runs.
    const unsigned fill = disabled ? C("surface")
                          : down   ? C("record-deep")
                          : over   ? C("raised-hover")
                                   : C("raised");
    Box(cr, x, y, w, h, fill, down ? C("record") : over ? C("border-strong") : C("border"), radius);
    // The dot is placed 24 pixels from the left edge, not at the centre.
    DrawGlyph(cr, "record", x + 24, y + h / 2, 16, disabled ? C("glyph-muted") : C("record"));
  } else if (kind == "reset") {
    const unsigned fill = disabled ? C("raised")
                          : down   ? C("accent-deep")
                          : over   ? C("paper-hover")
                                   : C("paper");
    // The stroke matches the fill, so the box shows no separate border.
    Box(cr, x, y, w, h, fill, fill, radius);
  } else if (kind == "tab") {
    if (over || down) {
      // The shape is taller than the tab by one radius, so its lower rounded corners fall below
      // the tab and only the top corners show.
      platform::RoundedRectPath(cr, x, y, w, h + radius, radius);
      SetColour(cr, down ? C("surface") : C("raised"));
      cairo_fill(cr);
    }
    if (down) {
      // The underline is 3 pixels tall, inset 12 pixels from each side.
      FillRect(cr, x + 12, y + h - 3, w - 24, 3, C("accent"));
    }
  } else if (kind == "dropdown" || kind == "field" || kind == "display" || kind == "list" ||
             kind == "keycap") {
    // A pressed list keeps its plain border; the other field kinds take the accent.
    const unsigned stroke = disabled                 ? C("border")
                            : down && kind != "list" ? C("accent")
                            : over                   ? C("border-strong")
                                                     : C("border");
    Box(cr, x, y, w, h, disabled ? C("surface") : C("well"), stroke, radius);
    if (kind == "dropdown") DrawGlyph(cr, "chevron-down", x + w - 18, y + h / 2, 14, glyph);
    if (kind == "keycap") DrawGlyph(cr, "keyboard", x + w - 20, y + h / 2, 16, C("glyph-muted"));
  } else if (kind == "whitefield") {
    Box(cr, x, y, w, h, 0xFFFFFF, down ? C("accent") : over ? C("border-strong") : C("paper"), 3);
  } else if (kind == "frame") {
    Box(cr, x, y, w, h, C("surface"), C("border"), 8);
  } else if (kind == "radio" || kind == "radiorow" || kind == "check") {
    if (kind == "radiorow" && (over || down)) {
      platform::RoundedRectPath(cr, x, y, w, h, radius);
      SetColour(cr, over ? C("raised") : C("surface"));
      cairo_fill(cr);
    }
    const double size = 18;
    // A radiorow puts its 18-pixel mark 4 pixels in from the left; radio and check centre it.
    const double cx = kind == "radiorow" ? x + 4 + size / 2 : x + w / 2;
    const double cy = y + h / 2;
    const unsigned ring = disabled ? C("border")
                          : down   ? C("accent")
                          : over   ? C("glyph")
                                   : C("border-strong");
    if (kind == "check") {
      platform::RoundedRectPath(cr, cx - size / 2 + 0.5, cy - size / 2 + 0.5, size - 1, size - 1,
                                4);
      // A control that is both disabled and pressed keeps the well fill; only its glyph shows the
      // tick.
      SetColour(cr, down && !disabled ? C("accent") : C("well"));
      cairo_fill_preserve(cr);
      SetColour(cr, ring);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      if (down) DrawGlyph(cr, "check", cx, cy, 13, disabled ? C("glyph-muted") : C("accent-text"));
    } else {
      cairo_arc(cr, cx, cy, size / 2 - 0.75, 0, 2 * M_PI);
      SetColour(cr, C("well"));
      cairo_fill_preserve(cr);
      // In the "2" looks an unpressed ring takes the accent colour; a pressed ring follows the
      // state.
      SetColour(cr, alternate && !down ? C("accent") : ring);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      if (down) {
        cairo_arc(cr, cx, cy, 4.5, 0, 2 * M_PI);
        SetColour(cr, disabled ? C("glyph-muted") : C("accent"));
        cairo_fill(cr);
      }
    }
  } else if (kind == "slider") {
    // The page cuts the empty track from its normal image and the filled one from its
    // pressed image; the thumb is drawn at the top, so the track runs through its middle.
    const double thumb = 20;
    // The track is inset by half the thumb on each side and then widened by 2. For x = 0 and w =
    // 200 it runs from 8 to 192, 4 pixels tall, centred vertically.
    platform::RoundedRectPath(cr, x + thumb / 2 - 2, y + h / 2 - 2, w - thumb + 4, 4, 2);
    SetColour(cr, down ? C("accent") : C("border-strong"));
    cairo_fill(cr);
  } else if (StartsWith(kind, "swatch:")) {
    // The number after "swatch:" picks the preset colour. std::stoi throws if no number follows.
    const int k = std::stoi(kind.substr(7));
    if (down || over) {
      platform::RoundedRectPath(cr, x - 0.5, y - 0.5, w + 1, h + 1, 5);
      SetColour(cr, down ? C("accent") : C("glyph"));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    platform::RoundedRectPath(cr, x + 2, y + 2, w - 4, h - 4, 3);
    // A disabled swatch passes 0.35 rather than 1.0.
    SetColour(cr, PresetRgb(k), disabled ? 0.35 : 1.0);
    cairo_fill(cr);
  } else if (kind == "slot") {
    platform::RoundedRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    SetColour(cr, over || down ? C("raised") : C("well"));
    cairo_fill_preserve(cr);
    const double dash[] = {3, 3};
    // Pressed slots get a solid stroke (no dash array, count 0); the others get 3-on, 3-off
    // dashes. The dash setting stays in the context, so it is cleared after the stroke.
    cairo_set_dash(cr, down ? nullptr : dash, down ? 0 : 2, 0);
    SetColour(cr, down ? C("accent") : over ? C("border-strong") : C("border"));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  } else if (kind == "picture") {
    Box(cr, x, y, w, h, C("well"), over ? C("border-strong") : C("border"), 10);
    DrawGlyph(cr, "picture", x + w / 2, y + h / 2, 24, C("glyph-muted"));
  } else if (StartsWith(kind, "icon:")) {
    const std::string name = kind.substr(5);
    if (over || down) {
      // Hovering the close icon fills it with the record colour and draws its glyph in white.
      // Other icons get the hover or pressed fill, and get no box at rest.
      const unsigned fill = name == "close" && over ? C("record")
                            : down                  ? C("raised-down")
                                                    : C("raised-hover");
      Box(cr, x, y, w, h, fill, down ? C("accent") : fill, radius);
    }
    // A cell at least 32 pixels on its shorter side gets a 16-pixel glyph; smaller cells get 14.
    const double size = std::min(w, h) >= 32 ? 16 : 14;
    const unsigned colour = name == "close" && over ? 0xFFFFFF : glyph;
    // The hover box is already drawn when the name turns out to have no glyph.
    if (!DrawGlyph(cr, name, x + w / 2, y + h / 2, size, colour))
      m_problems.push_back("no glyph \"" + name + "\"");
  } else {
    // An unknown kind draws nothing and is only reported.
    m_problems.push_back("unknown control kind \"" + kind + "\"");
  }
}

void PagePainter::PaintKeys(cairo_t* cr, const KeysSpec& keys, Look look) {
  const std::u16string section = platform::Utf8ToUtf16(keys.section);
  // The tall Enter outline applies to every keys section except the keyboard section.
  const bool tallEnter = keys.section != platform::Utf16ToUtf8(pages::kKeyboardSection);
  const bool spectrum = keys.style == "spectrumkey";
  const double radius = m_theme.Length("radius-key");
  for (int index = 0; index < model::kKeyIndexCount; ++index) {
    if (!model::IsKeyIndexUsed(index)) continue;
    const xml::ControlLayout r = xml::ParseControlLayout(
        xml::GetXmlValue(m_keyboard, section, pages::KeyButtonEntry(index)));
    // A rectangle with no width means the key has no usable entry. It is reported and skipped.
    if (r.right <= r.left) {
      m_problems.push_back(keys.section + ": no rectangle for key index " + std::to_string(index));
      continue;
    }
    // dx and dy shift the whole key set. As in Box, the half pixel and the width minus one put
    // 1-pixel strokes on pixel centres.
    const double x = r.left + keys.dx + 0.5, y = r.top + keys.dy + 0.5;
    const double w = r.right - r.left - 1, h = r.bottom - r.top - 1;
    const bool enter = tallEnter && index == pages::kEnterKeyIndex;
    // path(inset) rebuilds the key's outline shrunk by inset on each side. The Enter keeps its
    // notch width and radius at every inset.
    auto path = [&](double inset) {
      if (enter)
        TallEnterPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, kEnterNotch, radius);
      else
        platform::RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius);
    };

    // Only kOver, kDown and kDisable change these colours. Every other look, including the "2"
    // looks and kSet, uses the resting colours.
    unsigned cap = C("raised"), top = C("raised-hover"), edge = C("border");
    if (look == Look::kOver) cap = C("raised-hover"), top = C("border"), edge = C("border-strong");
    if (look == Look::kDown) cap = C("raised-down"), top = C("accent-deep"), edge = C("accent");
    if (look == Look::kDisable) cap = C("surface"), top = C("surface"), edge = C("border");
    path(0);
    SetColour(cr, cap);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The key's top face, a little lighter than its sides.
    path(4);
    cairo_save(cr);
    // The top face, inset 4 pixels, is lifted 1.5 pixels and painted partly see-through. The
    // save/restore drops the shift afterwards.
    cairo_translate(cr, 0, -1.5);
    SetColour(cr, top, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    if (look == Look::kDisable) {
      SetColour(cr, C("glyph-muted"));
      cairo_set_line_width(cr, 1.5);
      const double cx = x + w / 2, cy = y + h / 2;
      // The slash starts and ends 4.2 pixels off the centre on each axis, about 6·cos 45°, so it
      // runs almost rim to rim. move_to starts it as a separate sub-path, so it does not join the
      // circle.
      cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
      cairo_move_to(cr, cx - 4.2, cy + 4.2);
      cairo_line_to(cr, cx + 4.2, cy - 4.2);
      cairo_stroke(cr);
    }
    if (look == Look::kSet) {
      // An assigned key carries an accent bar along its front edge.
      SetColour(cr, C("accent"));
      // A 6-pixel round dot sits 4 pixels in from the bottom-right corner. The key's outline is
      // then re-stroked in a see-through accent.
      platform::RoundedRectPath(cr, x + w - 10, y + h - 10, 6, 6, 3);
      cairo_fill(cr);
      path(0);
      cairo_set_line_width(cr, 1);
      SetColour(cr, C("accent"), 0.7);
      cairo_stroke(cr);
    }
    if (spectrum) {
      // The light under the key: tinted with the key's colour when it is lit.
      SetColour(cr, C("paper"), look == Look::kDisable ? 0.3 : 1.0);
      // For the Enter, the bar starts past the notch and is shortened by it, so it lies under the
      // lower row: 6 pixels in, 3 pixels tall, 5 pixels above the bottom.
      platform::RoundedRectPath(cr, x + 6 + (enter ? kEnterNotch : 0), y + h - 8,
                                w - 12 - (enter ? kEnterNotch : 0), 3, 1.5);
      cairo_fill(cr);
    }
  }
}

}  // namespace skins
