/*
 * Lays out and draws text through Pango on the context's cairo target. Each context creates one
 * layout when first needed. Layout resets it on every call to the given font and text, with no
 * width, height limit or ellipsis, so each caller sets only what it needs. MeasureText returns
 * logical pixel extents, CaretOffsets maps each UTF-16 position to an x offset, and DrawText
 * places the layout within a rectangle and clips it to that rectangle.
 */
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>

#include "platform/Text.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {
namespace {

constexpr int kDefaultHeight = 12;

void SetFont(PangoLayout* layout, const Font& font) {
  PangoFontDescription* description = pango_font_description_new();
  // fontconfig picks an installed face for a name it does not have; naming the generic
  // family after it keeps that choice a sans face, as the dialogs expect.
  const std::string family = Utf16ToUtf8(font.face) + ",sans-serif";
  pango_font_description_set_family(description, family.c_str());
  // Zero means the default of 12 pixels. A negative height is taken as its magnitude, so -16 and
  // 16 both give 16 pixels.
  const int height = font.height == 0 ? kDefaultHeight : std::abs(font.height);
  pango_font_description_set_absolute_size(description, height * PANGO_SCALE);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight));
  pango_font_description_set_style(description,
                                   font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  // Attributes are set or cleared on every call because the layout is reused, so an underline from
  // an earlier font would otherwise stay.
  if (font.underline) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  } else {
    pango_layout_set_attributes(layout, nullptr);
  }
}

// Centre is tested before right, so a format with both flags is centred.
PangoAlignment AlignmentOf(unsigned format) {
  if (format & kTextCenter) return PANGO_ALIGN_CENTER;
  if (format & kTextRight) return PANGO_ALIGN_RIGHT;
  return PANGO_ALIGN_LEFT;
}

}  // namespace

PangoLayout* DeviceContext::Layout(std::u16string_view text, const Font& font) {
  cairo_t* cr = Cairo();
  // The layout is created once from this context's cairo context and kept for later calls.
  if (!m_layout) m_layout = pango_cairo_create_layout(cr);
  SetFont(m_layout, font);
  const std::string utf8 = Utf16ToUtf8(text);
  pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
  // Each setting a caller may change is reset here because the layout persists between calls. A
  // width of -1 means no wrapping width, and a height of -1 means one line per paragraph when
  // ellipsizing.
  pango_layout_set_width(m_layout, -1);
  pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(m_layout, -1);
  pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_single_paragraph_mode(m_layout, false);
  pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
  return m_layout;
}

Size DeviceContext::MeasureText(std::u16string_view text, const Font& font, int wrapWidth) {
  PangoLayout* layout = Layout(text, font);
  // Without a positive wrap width the text is measured unwrapped.
  if (wrapWidth > 0) pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return {logical.width, logical.height};
}

std::vector<int> DeviceContext::CaretOffsets(std::u16string_view text, const Font& font) {
  // There is one offset per UTF-16 unit plus one for the end, so empty text yields a single 0.
  std::vector<int> offsets(text.size() + 1, 0);
  if (text.empty()) return offsets;
  PangoLayout* layout = Layout(text, font);
  // Single-paragraph mode keeps newlines on one line, so the offsets run along a single line.
  pango_layout_set_single_paragraph_mode(layout, true);
  // Pango counts in UTF-8 bytes: walk both encodings side by side.
  int byteIndex = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    PangoRectangle place;
    pango_layout_index_to_pos(layout, byteIndex, &place);
    offsets[i] = PANGO_PIXELS(place.x);
    if (i == text.size()) break;
    // Example: 'a' followed by a surrogate pair for a code point above 0xFFFF. At i=0 the byte
    // index is 0 and 'a' adds 1. At i=1 the byte index is 1, the pair adds 4, and its second unit
    // gets the same offset as the first. The end then reads byte 5.
    const char32_t character = DecodeUtf16Sequence(text, i).codePoint;
    if (character >= 0x10000) {
      offsets[i + 1] = offsets[i];
      ++i;
      byteIndex += 4;
    } else {
      // Code points below 0x80, 0x800 and 0x10000 take 1, 2 and 3 UTF-8 bytes.
      byteIndex += character < 0x80 ? 1 : (character < 0x800 ? 2 : 3);
    }
  }
  return offsets;
}

void DeviceContext::DrawText(std::u16string_view text, const Rect& rect, const Font& font,
                             ColorRef color, unsigned format) {
  if (text.empty() || rect.IsEmpty() || m_target->IsEmpty()) return;
  PangoLayout* layout = Layout(text, font);
  const bool singleLine = format & kTextSingleLine;
  pango_layout_set_single_paragraph_mode(layout, singleLine);
  // Pango lays the text out to the rectangle's width only for an ellipsis or for multi-line word
  // breaking. Otherwise horizontal alignment is done by hand below.
  const bool laidOutToWidth =
      (format & kTextEndEllipsis) || (!singleLine && (format & kTextWordBreak));
  if (laidOutToWidth) {
    pango_layout_set_width(layout, rect.Width() * PANGO_SCALE);
    pango_layout_set_alignment(layout, AlignmentOf(format));
    if (format & kTextEndEllipsis) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      // Wrapped text is cut with the ellipsis where the rectangle ends; otherwise each
      // paragraph stays one line.
      const bool wraps = !singleLine && (format & kTextWordBreak);
      pango_layout_set_height(layout, wraps ? rect.Height() * PANGO_SCALE : -1);
    }
  }
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);

  int x = rect.left;
  // Example of hand alignment: 40-pixel-wide text centred in a rect from x=10 to x=110 starts at
  // 10 + (100 - 40) / 2 = 40.
  if (!laidOutToWidth) {
    if (format & kTextCenter)
      x = rect.left + (rect.Width() - logical.width) / 2;
    else if (format & kTextRight)
      x = rect.right - logical.width;
  }
  int y = rect.top;
  // Vertical placement uses the whole layout's logical height. Centred text taller than the rect
  // starts above it, and the clip trims it.
  if (format & kTextVCenter)
    y = rect.top + (rect.Height() - logical.height) / 2;
  else if (format & kTextBottom)
    y = rect.bottom - logical.height;

  cairo_t* cr = Cairo();
  // Save and restore keep the clip and source colour from leaking into later drawing on the same
  // cairo context.
  cairo_save(cr);
  cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_clip(cr);
  cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

}  // namespace platform
