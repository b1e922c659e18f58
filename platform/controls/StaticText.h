#pragma once

#include <optional>

#include "platform/controls/Control.h"

namespace platform {

// A label: its text aligned by SS_LEFT, SS_CENTER or SS_RIGHT, centred vertically with
// SS_CENTERIMAGE, wrapped at words otherwise. Its colours come from the setters, or else
// from the parent's answer to WM_CTLCOLORSTATIC; without a background colour it shows the
// window's. With SS_NOTIFY a click sends STN_CLICKED.
class StaticText : public Control {
 public:
  ~StaticText() override { Destroy(); }

  void SetTextColor(ColorRef color);
  void SetBackgroundColor(ColorRef color);

 protected:
  void OnPaint() override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;

 private:
  std::optional<ColorRef> m_textColor;
  std::optional<ColorRef> m_backgroundColor;
};

}  // namespace platform
