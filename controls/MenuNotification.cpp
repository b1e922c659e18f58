/*
 * Rewrites a submenu's notice as its parent passes it on, so that the owner learns which parent
 * item the submenu belongs to.
 */
#include "controls/MenuNotification.h"

#include "platform/MessageParams.h"

namespace controls {

MenuNotice RewriteSubmenuNotice(const MenuNotice& notice,
                                std::span<const BMPMENUINFO> parentItems) {
  const auto lParam = static_cast<std::uint64_t>(notice.lParam);
  const std::uint32_t index = platform::LowWord(notice.wParam);
  // For example, wParam 0x00030002 and lParam 0x00070000, with parent item 2 having id 40, become
  // wParam 0x00020003 and lParam 0x00280007.
  if (platform::LowWord(lParam) != 0 || index >= parentItems.size()) return notice;
  MenuNotice rewritten = notice;
  rewritten.lParam = static_cast<platform::LParam>(platform::PackWords(
      platform::HighWord(lParam), static_cast<std::uint32_t>(parentItems[index].id)));
  rewritten.wParam =
      platform::PackWords(platform::HighWord(notice.wParam), platform::LowWord(notice.wParam));
  return rewritten;
}

}  // namespace controls
