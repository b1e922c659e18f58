/*
 * Paints a label from its style and colours, and reports clicks to the parent.
 */
#include "platform/controls/StaticText.h"

#include "platform/controls/ControlTheme.h"
#include "platform/display/PaintDC.h"

namespace platform {

void StaticText::SetTextColor(ColorRef color) {
  m_textColor = color;
  Invalidate();
}

void StaticText::SetBackgroundColor(ColorRef color) {
  m_backgroundColor = color;
  Invalidate();
}

void StaticText::OnPaint() {
  PaintDC dc(*this);
  ControlColors colors{IsEnabled() ? theme::kText : theme::kTextDisabled, theme::kWindow};
  // The order decides which colour wins: theme defaults first, then the parent's answer, then
  // colours set on the control.
  colors = QueryParentColors(WM_CTLCOLORSTATIC, colors);
  if (m_textColor) colors.text = *m_textColor;
  if (m_backgroundColor) colors.background = *m_backgroundColor;
  const Rect all = ClientRect();
  dc.FillRect(all, colors.background);
  // Text that does not fit always ends in an ellipsis.
  unsigned format = kTextEndEllipsis;
  // Only the exact SS_CENTER and SS_RIGHT values change the alignment; any other type draws
  // left-aligned.
  switch (ControlStyle() & SS_TYPEMASK) {
    case SS_CENTER:
      format |= kTextCenter;
      break;
    case SS_RIGHT:
      format |= kTextRight;
      break;
    default:
      break;
  }
  format |=
      (ControlStyle() & SS_CENTERIMAGE) != 0 ? (kTextVCenter | kTextSingleLine) : kTextWordBreak;
  dc.DrawText(Text(), all, GetFont(), colors.text, format);
}

void StaticText::OnLButtonUp(Point point, std::uint32_t) {
  // Only a release inside the label counts as a click.
  if ((ControlStyle() & SS_NOTIFY) != 0 && ClientRect().Contains(point)) NotifyParent(STN_CLICKED);
}

}  // namespace platform
