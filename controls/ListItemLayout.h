#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace controls {

// Where CListBoxEx draws the parts of one item. An item whose data is not 0 names an icon
// and shows its text in two columns: a name of up to 20 characters after the icon's place
// and, from the 22nd character on, a value right-aligned in a column of its own (the lines
// the pages build with "%-20s%20s"). Data 1 keeps the icon's place empty.
struct ListItemLayout {
  static constexpr int kIconWidth = 25;
  static constexpr int kIconHeight = 16;
  static constexpr int kIconLeft = 5;
  static constexpr int kTextMargin = 8;
  static constexpr int kColumnPlaces = 20;
  static constexpr int kColumnGap = 58;
  static constexpr std::uintptr_t kBlankIcon = 1;

  bool drawIcon = false;
  platform::Rect icon;
  bool twoColumns = false;
  std::u16string first;  // the whole text when there is one column
  platform::Rect firstRect;
  std::u16string second;
  platform::Rect secondRect;  // right-aligned

  // `placeWidth` is the width of one character place of the list's font; `noMargin` drops
  // the 8 pixels before the text.
  static ListItemLayout Compute(const platform::Rect& item, std::u16string_view text,
                                std::uintptr_t data, bool noMargin, int placeWidth);
};

}  // namespace controls
