#pragma once

#include <cstdint>
#include <span>

#include "controls/BMPMENUINFO.h"
#include "platform/Message.h"

namespace controls {

// A menu tells its owner that an item was chosen: wParam = the row in the high word and the
// menu's index in its parent menu in the low word; lParam = the item's id in the high word.
inline constexpr std::uint32_t kMenuItemNotification = 1281;  // 0x501
// The header (wParam low word: the menu's index in its parent) or the footer (plus 0x10000)
// was clicked; lParam = the menu's value for that button in the high word.
inline constexpr std::uint32_t kMenuEdgeNotification = 21507;  // 0x5403
inline constexpr platform::WParam kMenuFooterFlag = 0x10000;

struct MenuNotice {
  std::uint32_t message = 0;
  platform::WParam wParam = 0;
  platform::LParam lParam = 0;
  bool operator==(const MenuNotice&) const = default;
};

// What a parent menu passes on to its owner for a notice of its submenu: an lParam whose low
// word is 0 becomes (the id of the parent's item at wParam's low word) in the high word and
// the submenu's value in the low word, and wParam's words trade places. Anything else, and
// an index outside the parent's items, passes unchanged.
MenuNotice RewriteSubmenuNotice(const MenuNotice& notice, std::span<const BMPMENUINFO> parentItems);

}  // namespace controls
