#pragma once

#include "controls/ScrollBarSkin.h"
#include "platform/controls/ScrollBar.h"

namespace controls {

// A scroll bar drawn from one skin bitmap (see ScrollBarSkin): arrows as long as the bar is
// thick, thumbs no shorter than 12 pixels, the part under the mouse in its hover row and the
// pressed one in its pressed row. Create it with SBS_VERT or SBS_HORZ; what it tells its
// parent is the standard scroll bar's.
class CSkinScrollBar : public platform::ScrollBar {
 public:
  ~CSkinScrollBar() override { Destroy(); }

  // Takes the skin and makes the bar as thick as its cells are wide.
  void SetBitmap(const platform::Bitmap& skin);
  const ScrollBarSkin& Skin() const { return m_skin; }

 protected:
  void DrawBar(platform::DeviceContext& dc) override;
  int MinimumThumbLength() const override { return ScrollBarSkin::kMinimumThumb; }

 private:
  ScrollBarSkin m_skin;
};

}  // namespace controls
