/*
 * Splits one list row into an icon place and text rectangles, from the row's data and text. Data 0
 * gives a single column holding the whole text. Any other data gives two fixed-width columns, cut
 * at character places and trimmed of padding spaces.
 */
#include "controls/ListItemLayout.h"

namespace controls {

namespace {

std::u16string_view TrimEnd(std::u16string_view text) {
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

std::u16string_view TrimStart(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  return text;
}

}  // namespace

ListItemLayout ListItemLayout::Compute(const platform::Rect& item, std::u16string_view text,
                                       std::uintptr_t data, bool noMargin, int placeWidth) {
  ListItemLayout layout;
  const int margin = noMargin ? 0 : kTextMargin;
  // With data 0 there is no icon place, so the text starts right at the margin.
  if (data == 0) {
    layout.first = std::u16string(text);
    layout.firstRect = platform::Rect{item.left + margin, item.top, item.right, item.bottom};
    return layout;
  }
  layout.drawIcon = data != kBlankIcon;
  layout.icon = platform::Rect{item.left + kIconLeft, item.top, item.left + kIconLeft + kIconWidth,
                               item.top + kIconHeight};
  layout.twoColumns = true;
  // For example, a place width of 7 gives 140-pixel columns; with item.left 0 and the margin kept,
  // the first column runs from 33 to 173 and the second from 231 to 371.
  const int columnWidth = kColumnPlaces * placeWidth;
  const int firstLeft = item.left + kIconWidth + margin;
  layout.first = std::u16string(TrimEnd(text.substr(0, kColumnPlaces)));
  layout.firstRect = platform::Rect{firstLeft, item.top, firstLeft + columnWidth, item.bottom};
  // Character index 20 falls between the two columns and is skipped.
  constexpr std::size_t kSecondStart = kColumnPlaces + 1;
  // A shorter text leaves the second column empty, but its rectangle is still set.
  if (text.size() > kSecondStart)
    layout.second = std::u16string(TrimEnd(TrimStart(text.substr(kSecondStart))));
  const int secondLeft = layout.firstRect.right + kColumnGap;
  layout.secondRect = platform::Rect{secondLeft, item.top, secondLeft + columnWidth, item.bottom};
  return layout;
}

}  // namespace controls
