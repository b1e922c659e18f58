/*
 * Paints header headings flat, taking the fill from the pressed or hot state, with a one-pixel
 * divider and padded, ellipsised text. Colours come from a stored XHeaderColors, and replacing
 * them repaints the whole control.
 */
#include "controls/XHeaderCtrl.h"

namespace controls {

namespace {

// Inset of the heading text from both the left and the right edge of its rectangle.
constexpr int kTextPadding = 6;

}  // namespace

void CXHeaderCtrl::SetColors(const XHeaderColors& colors) {
  m_colors = colors;
  Invalidate();
}

void CXHeaderCtrl::DrawItem(platform::DeviceContext& dc, int index, const platform::Rect& rect,
                            const platform::HeaderItemState& state) {
  const platform::HeaderItem* item = GetItem(index);
  if (item == nullptr) return;
  // Pressed wins over hot when both are set.
  dc.FillRect(rect, state.pressed ? m_colors.pressed
                    : state.hot   ? m_colors.hot
                                  : m_colors.background);
  // The divider is the item's last pixel column, inset 4 pixels from the top and bottom.
  dc.FillRect(platform::Rect{rect.right - 1, rect.top + 4, rect.right, rect.bottom - 4},
              m_colors.divider);
  unsigned format = platform::kTextSingleLine | platform::kTextVCenter | platform::kTextEndEllipsis;
  // Only an exact right or centre format changes alignment; any other value is drawn left-aligned.
  if (item->format == platform::LVCFMT_RIGHT) format |= platform::kTextRight;
  if (item->format == platform::LVCFMT_CENTER) format |= platform::kTextCenter;
  dc.DrawText(
      item->text,
      platform::Rect{rect.left + kTextPadding, rect.top, rect.right - kTextPadding, rect.bottom},
      GetFont(), m_colors.text, format);
}

void CXHeaderCtrl::DrawBackground(platform::DeviceContext& dc, const platform::Rect& rect) {
  dc.FillRect(rect, m_colors.background);
}

}  // namespace controls
