/*
 * Paints the bar from its skin when the skin has cells and with the standard look otherwise;
 * setting a skin resizes the bar across to the cells' width.
 */
#include "controls/SkinScrollBar.h"

#include "controls/MyMemDC.h"

namespace controls {

void CSkinScrollBar::SetBitmap(const platform::Bitmap& skin) {
  m_skin = ScrollBarSkin(skin);
  if (!m_skin.IsEmpty()) {
    platform::Rect rect = WindowRect();
    if (IsVertical()) {
      // Only the thickness changes; the bar keeps its left or top edge and its length.
      rect.right = rect.left + m_skin.Thickness();
    } else {
      rect.bottom = rect.top + m_skin.Thickness();
    }
    SetWindowRect(rect);
  }
  Invalidate();
}

void CSkinScrollBar::DrawBar(platform::DeviceContext& dc) {
  if (m_skin.IsEmpty()) {
    ScrollBar::DrawBar(dc);
    return;
  }
  CMyMemDC offscreen(dc);
  m_skin.Draw(offscreen, IsVertical(), Geometry(), HotPart(), PressedPart(), IsEnabled());
}

}  // namespace controls
