#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "SkinDescription.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace skins {

// Draws the whole-page images of a page from its description, its layouts and the theme:
// the page's surfaces, then every control in the state the image stands for. Captions are
// never drawn here; the controls draw their own.
class PagePainter {
 public:
  PagePainter(const SkinTheme& theme, const SkinDescription& description,
              const xml::CXmlDoc& buttons, const xml::CXmlDoc& keyboard);

  void Paint(Canvas& canvas, const PageSpec& page, Look look);
  // White outside the page's outline, black inside.
  void PaintMask(Canvas& canvas, const PageSpec& page) const;

  // What could not be drawn (unknown kinds or glyphs, controls without a layout).
  const std::vector<std::string>& Problems() const { return m_problems; }

 private:
  enum class State { kNormal, kOver, kDown, kDisable };

  void PaintPanel(cairo_t* cr, const PanelSpec& panel) const;
  void PaintControl(cairo_t* cr, const std::string& kind, double x, double y, double w, double h,
                    State state, bool alternate);
  void PaintKeys(cairo_t* cr, const KeysSpec& keys, Look look);
  void Box(cairo_t* cr, double x, double y, double w, double h, unsigned fill, unsigned stroke,
           double radius) const;
  unsigned C(const char* name) const { return m_theme.Colour(name); }

  const SkinTheme& m_theme;
  const SkinDescription& m_description;
  const xml::CXmlDoc& m_buttons;
  const xml::CXmlDoc& m_keyboard;
  std::vector<std::string> m_problems;
};

}  // namespace skins
