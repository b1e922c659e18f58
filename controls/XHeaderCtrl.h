#pragma once

#include "platform/controls/HeaderCtrl.h"

namespace controls {

// The colours a CXHeaderCtrl draws with.
struct XHeaderColors {
  platform::ColorRef background = platform::Rgb(36, 41, 50);
  platform::ColorRef pressed = platform::Rgb(21, 64, 61);
  platform::ColorRef hot = platform::Rgb(45, 51, 62);
  platform::ColorRef text = platform::Rgb(201, 209, 219);
  platform::ColorRef divider = platform::Rgb(74, 83, 98);
};

// The header of a CXListCtrlEx: flat headings in the list's own colours, a divider at each
// heading's right edge.
class CXHeaderCtrl : public platform::HeaderCtrl {
 public:
  ~CXHeaderCtrl() override { Destroy(); }

  void SetColors(const XHeaderColors& colors);
  const XHeaderColors& Colors() const { return m_colors; }

 protected:
  void DrawItem(platform::DeviceContext& dc, int index, const platform::Rect& rect,
                const platform::HeaderItemState& state) override;
  void DrawBackground(platform::DeviceContext& dc, const platform::Rect& rect) override;

 private:
  XHeaderColors m_colors;
};

}  // namespace controls
