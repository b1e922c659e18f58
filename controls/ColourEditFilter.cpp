/*
 * A character filter for colour edits that looks only at the current text and the typed character.
 */
#include "controls/ColourEditFilter.h"

namespace controls {

bool ColourEditAccepts(std::u16string_view text, char32_t character) {
  if (character == U'.' || character == U'/') return false;
  if (character == U'-') return text.find(u'-') == std::u16string_view::npos;
  return true;
}

}  // namespace controls
