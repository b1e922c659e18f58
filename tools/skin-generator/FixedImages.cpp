/*
 * Draws the skin's fixed-shape images: popup menu rows, the slider thumb, event-list arrows, the
 * tall Enter mask, the scroll bar cells, profile list rows and starter profile pictures.
 * WriteFixedImages builds a FixedImageWriter, and WriteAll draws each image in turn. Sizes come
 * from the constants here and from control layouts in the buttons and keyboard documents; colours
 * come from named theme colours. Save picks the file format by extension, problems go to the
 * caller's list, and every name saved or attempted is returned.
 */
#include "FixedImages.h"

#include <cmath>
#include <filesystem>

#include "Canvas.h"
#include "Glyphs.h"
#include "pages/KeyboardPicture.h"
#include "platform/Text.h"
#include "platform/graphics/ImageFile.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace skins {

namespace {

// Height of a menu image; each one is a single row tall.
constexpr int kMenuRowHeight = 32;
constexpr int kScrollCell = 12;  // the bar's thickness
// Length of a scroll bar cell along the bar; the scroll bar image is three of these tall, one per
// state.
constexpr int kScrollCellLength = 24;
constexpr int kProfileRowHeight = 48;
// Width kept free for the list's scroll bar, taken off the profile rows.
constexpr int kListScrollBar = 12;
// Width of the lower-left cut-out in the Enter mask; the Enter key must also be wider than this.
constexpr int kEnterNotch = 12;

class FixedImageWriter {
 public:
  FixedImageWriter(const std::string& folder, const SkinTheme& theme, const xml::CXmlDoc& buttons,
                   const xml::CXmlDoc& keyboard, std::vector<std::string>& problems)
      : m_folder(folder),
        m_theme(theme),
        m_buttons(buttons),
        m_keyboard(keyboard),
        m_problems(problems) {}

  std::vector<std::string> WriteAll() {
    Menu("button_menu", Width("FUNCTION_DLG", "BUTTON_ADV_LIST"), false);
    Menu("setting_menu", Width("SETTING", "BUTTON_LANGUAGE"), false);
    Menu("Mouse_menu", Width("MACRO", "BUTTON_MOUSESELECT"), true);
    SliderThumb();
    ListArrow("arrow_down2.png", true);
    ListArrow("arrow_normal2.png", false);
    EnterMask();
    ScrollBar();
    ProfileRows();
    ProfilePictures();
    return m_written;
  }

 private:
  // A named theme colour as 0xRRGGBB.
  unsigned C(const char* name) const { return m_theme.Colour(name); }

  // Width of a control from the buttons layout. When the layout is missing or not wider than zero,
  // it returns 100 and records a problem.
  int Width(const char* section, const char* entry) {
    const xml::ControlLayout layout = xml::ParseControlLayout(
        xml::GetXmlValue(m_buttons, platform::Utf8ToUtf16(section), platform::Utf8ToUtf16(entry)));
    if (layout.right <= layout.left) {
      m_problems.push_back(std::string("no layout for ") + section + "/" + entry);
      return 100;
    }
    return layout.right - layout.left;
  }

  void Save(Canvas& canvas, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(m_folder) / name;
    std::filesystem::create_directories(path.parent_path());
    const std::string ext = path.extension().string();
    const platform::Bitmap& picture = canvas.Picture();
    // The format follows the extension: PNG, JPEG at quality 95, and anything else as BMP.
    const bool ok = ext == ".png"   ? platform::SavePngFile(picture, path.string())
                    : ext == ".jpg" ? platform::SaveJpegFile(picture, path.string(), 95)
                                    : platform::SaveBmpFile(picture, path.string());
    if (!ok) m_problems.push_back("cannot write " + path.string());
    // The name is listed as written even when saving failed.
    m_written.push_back(name);
  }

  // A popup menu is one row tall; the menu stretches the middle of the image for more rows.
  // Menu items draw their text black (grey when disabled), so menus are light.
  void Menu(const std::string& prefix, int width, bool withPressedAndMask) {
    const char* looks[] = {"normal", "over", "down"};
    // Two looks, or three with a pressed one; each look goes to its own file.
    for (int i = 0; i < (withPressedAndMask ? 3 : 2); ++i) {
      Canvas canvas(width, kMenuRowHeight);
      cairo_t* cr = canvas.Cr();
      SetColour(cr, C("paper"));
      cairo_paint(cr);
      // Hover and pressed rows get an inset rounded highlight with a 3-pixel accent bar at the
      // left. The bar is kept 9 pixels from the top and bottom, so it spans y 9 to 23.
      if (i > 0) {
        platform::RoundedRectPath(cr, 3, 3, width - 6, kMenuRowHeight - 6, 4);
        SetColour(cr, i == 1 ? C("paper-accent") : C("paper-accent-down"));
        cairo_fill(cr);
        FillRect(cr, 3, 9, 3, kMenuRowHeight - 18, C("accent-deep"));
      }
      // Every look gets 1-pixel side borders.
      SetColour(cr, C("border-strong"));
      cairo_rectangle(cr, 0, 0, 1, kMenuRowHeight);
      cairo_rectangle(cr, width - 1, 0, 1, kMenuRowHeight);
      cairo_fill(cr);
      Save(canvas, prefix + "_" + looks[i] + ".jpg");
    }
    if (withPressedAndMask) {
      Canvas mask(width, kMenuRowHeight);
      cairo_t* cr = mask.Cr();
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_rectangle(cr, 0, 0, width, kMenuRowHeight);
      cairo_fill(cr);
      Save(mask, prefix + "_mask.bmp");
    }
  }

  void SliderThumb() {
    Canvas canvas(20, 28);
    cairo_t* cr = canvas.Cr();
    // The circle has radius 8.5 and is centred in the 20 by 28 image. The 2-pixel paper ring is
    // centred on the edge, reaching out to radius 9.5, which still fits the width.
    cairo_arc(cr, 10, 14, 8.5, 0, 2 * M_PI);
    SetColour(cr, C("accent"));
    cairo_fill_preserve(cr);
    SetColour(cr, C("paper"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Save(canvas, "Bar_point.png");
  }

  // The event list's press (down arrow) and release (up arrow) marks, 25 x 16.
  void ListArrow(const std::string& name, bool press) {
    Canvas canvas(25, 16);
    // The glyph is 14 pixels, centred in the 25 by 16 image.
    DrawGlyph(canvas.Cr(), press ? "down" : "up", 12.5, 8, 14,
              press ? C("accent") : C("glyph-muted"));
    Save(canvas, name);
  }

  void EnterMask() {
    // The tall Enter shape is taken from the Enter key's layout in the German keyboard section.
    const xml::ControlLayout enter = xml::ParseControlLayout(
        xml::GetXmlValue(m_keyboard, u"KEYBOARD_GE", pages::KeyButtonEntry(pages::kEnterKeyIndex)));
    const int w = enter.right - enter.left, h = enter.bottom - enter.top;
    // A missing or too-small layout is recorded, and no mask is written.
    if (w <= kEnterNotch || h <= 4) {
      m_problems.push_back("KeyboardButtons.xml: no tall Enter in KEYBOARD_GE");
      return;
    }
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // With antialiasing off, the mask has only pure black and white pixels.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The upper bar is (h − 4) / 2 rows at full width, and the rest is narrowed by the notch from
    // the left. For example, h = 44 gives 20 full rows and a 24-row lower part starting 12 pixels
    // in.
    const int upper = (h - 4) / 2;
    cairo_rectangle(cr, 0, 0, w, upper);
    cairo_rectangle(cr, kEnterNotch, upper, w - kEnterNotch, h - upper);
    cairo_fill(cr);
    Save(canvas, std::string(platform::Utf16ToUtf8(pages::kEnterMaskFile)));
  }

  // Nine columns by three rows: vertical arrows, thumb and track, then the horizontal
  // ones, then an unused cell; rows normal, hover, pressed. A horizontal bar shows its cells
  // turned (a cell's top edge at the bar's left), so its cells are drawn as the vertical ones.
  void ScrollBar() {
    // 108 by 72 pixels: nine 12-pixel cells across and three 24-pixel rows.
    Canvas canvas(9 * kScrollCell, 3 * kScrollCellLength);
    cairo_t* cr = canvas.Cr();
    SetColour(cr, C("well"));
    cairo_paint(cr);
    for (int row = 0; row < 3; ++row) {
      const unsigned thumb = row == 0   ? C("border-strong")
                             : row == 1 ? C("glyph-muted")
                                        : C("accent");
      const unsigned arrow = row == 2 ? C("accent") : row == 1 ? C("glyph") : C("glyph-muted");
      // Group 0 fills cells 0 to 3 and group 1 fills cells 4 to 7. Within a group, the cells are
      // two arrows, then the thumb, then the track; cell 8 keeps the well colour.
      for (int group = 0; group < 2; ++group) {
        const double top = row * kScrollCellLength;
        const double left = group * 4 * kScrollCell;
        for (int a = 0; a < 2; ++a) {
          const double cx = left + a * kScrollCell + kScrollCell / 2.0;
          const double cy = top + kScrollCellLength / 2.0;
          cairo_save(cr);
          cairo_translate(cr, cx, cy);
          // The triangle points up, and the second arrow is turned half a turn so it points down.
          cairo_rotate(cr, a == 0 ? 0 : M_PI);
          SetColour(cr, arrow);
          cairo_move_to(cr, -3.5, 2);
          cairo_line_to(cr, 0, -2);
          cairo_line_to(cr, 3.5, 2);
          cairo_close_path(cr);
          cairo_fill(cr);
          cairo_restore(cr);
        }
        const double tx = left + 2 * kScrollCell;
        // The thumb is inset 3 pixels on each side and 1 pixel at the top and bottom of its cell.
        platform::RoundedRectPath(cr, tx + 3, top + 1, kScrollCell - 6, kScrollCellLength - 2, 3);
        SetColour(cr, thumb);
        cairo_fill(cr);
        const double track = left + 3 * kScrollCell;
        // The track is a 2-pixel line, 5 pixels into its cell, running the full cell length.
        FillRect(cr, track + 5, top, 2, kScrollCellLength, C("surface"));
      }
    }
    Save(canvas, "scrollbar.bmp");
  }

  void ProfileRows() {
    // Rows fill the profile list's width less the scroll bar.
    const int width = Width("PROFILE_MANAGE", "BUTTON_PROFILELIST") - kListScrollBar;
    for (int selected = 0; selected < 2; ++selected) {
      Canvas canvas(width, kProfileRowHeight);
      cairo_t* cr = canvas.Cr();
      SetColour(cr, C("well"));
      cairo_paint(cr);
      if (selected) {
        // The selected row gets a rounded accent block inset 4 by 3, with a 3-pixel accent bar 12
        // pixels from the top and bottom.
        platform::RoundedRectPath(cr, 4, 3, width - 8, kProfileRowHeight - 6, 6);
        SetColour(cr, C("accent-deep"));
        cairo_fill(cr);
        FillRect(cr, 4, 12, 3, kProfileRowHeight - 24, C("accent"));
      } else {
        // Unselected rows get only a 1-pixel divider on their last line, inset 12 pixels at each
        // end.
        FillRect(cr, 12, kProfileRowHeight - 1, width - 24, 1, C("border"));
      }
      Save(canvas, selected ? "res/130-1.bmp" : "res/130.bmp");
    }
  }

  // A few pictures to start with in the profile picture chooser.
  void ProfilePictures() {
    // The first picture follows the theme accent; the other three use fixed colours whatever the
    // theme.
    const unsigned hues[] = {C("accent"), 0xE5A93B, 0x8E7CF0, 0xE5484D};
    for (int i = 0; i < 4; ++i) {
      Canvas canvas(64, 64);
      cairo_t* cr = canvas.Cr();
      SetColour(cr, C("raised"));
      cairo_paint(cr);
      SetColour(cr, hues[i]);
      cairo_set_line_width(cr, 4);
      // Each picture has its own shape: a ring with a dot, a peak line, three waves, or a grid.
      switch (i) {
        case 0:
          cairo_arc(cr, 32, 32, 16, 0, 2 * M_PI);
          cairo_stroke(cr);
          cairo_arc(cr, 44, 20, 5, 0, 2 * M_PI);
          cairo_fill(cr);
          break;
        case 1:
          cairo_move_to(cr, 12, 48);
          cairo_line_to(cr, 28, 20);
          cairo_line_to(cr, 38, 36);
          cairo_line_to(cr, 44, 28);
          cairo_line_to(cr, 54, 48);
          cairo_stroke(cr);
          break;
        case 2:
          for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 12, 22 + k * 10);
            cairo_curve_to(cr, 24, 14 + k * 10, 40, 30 + k * 10, 52, 22 + k * 10);
          }
          cairo_stroke(cr);
          break;
        default:
          // A 3 by 3 grid of 10-pixel rounded squares at a 13-pixel pitch, spanning 14 to 50.
          for (int k = 0; k < 9; ++k) {
            platform::RoundedRectPath(cr, 14 + (k % 3) * 13, 14 + (k / 3) * 13, 10, 10, 2);
          }
          cairo_fill(cr);
      }
      Save(canvas, "Profie_Image/Picture " + std::to_string(i + 1) + ".bmp");
    }
  }

  std::string m_folder;
  const SkinTheme& m_theme;
  const xml::CXmlDoc& m_buttons;
  const xml::CXmlDoc& m_keyboard;
  std::vector<std::string>& m_problems;
  std::vector<std::string> m_written;
};

}  // namespace

std::vector<std::string> WriteFixedImages(const std::string& skinsFolder, const SkinTheme& theme,
                                          const xml::CXmlDoc& buttons, const xml::CXmlDoc& keyboard,
                                          std::vector<std::string>& problems) {
  // Problems are added to the caller's list in place; the returned list names every image that was
  // saved or attempted.
  return FixedImageWriter(skinsFolder, theme, buttons, keyboard, problems).WriteAll();
}

}  // namespace skins
