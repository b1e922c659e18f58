/*
 * Stores a menu item's text in its fixed buffer.
 */
#include "controls/BMPMENUINFO.h"

#include <algorithm>

namespace controls {

void BMPMENUINFO::SetText(std::u16string_view value) {
  // One unit is kept for the terminator, so a 300-unit value keeps 259; the fill clears what a
  // longer earlier text left.
  const std::size_t length = std::min(value.size(), kTextUnits - 1);
  std::copy_n(value.begin(), length, text);
  std::fill(text + length, text + kTextUnits, u'\0');
}

}  // namespace controls
