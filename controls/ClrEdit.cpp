/*
 * An edit that reports its own text and background colours through QueryColors, accepts a
 * character only when ColourEditAccepts and the base edit both allow it, and posts each key
 * release to its parent.
 */
#include "controls/ClrEdit.h"

#include "controls/ColourEditFilter.h"

namespace controls {

bool CClrEdit::OnCreate() {
  if (!Edit::OnCreate()) return false;
  SetFont(platform::Font{u"Tahoma", 12, 500});
  return true;
}

void CClrEdit::SetTextColor(platform::ColorRef color) {
  m_text = color;
  Invalidate();
}

void CClrEdit::SetBkColor(platform::ColorRef color) {
  m_background = color;
  Invalidate();
}

bool CClrEdit::AcceptsCharacter(char32_t character) {
  // The filter sees the text as it is before the character is added.
  return ColourEditAccepts(Text(), character) && Edit::AcceptsCharacter(character);
}

platform::ControlColors CClrEdit::QueryColors() { return {m_text, m_background}; }

void CClrEdit::OnKeyUp(std::uint32_t virtualKey, std::uint32_t) {
  platform::PostToWindow(Parent(), kKeyReleased, virtualKey, 0);
}

}  // namespace controls
