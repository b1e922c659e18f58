/*
 * Index arithmetic for lists: it keeps a remembered index on its own item across inserts and
 * erases, and turns navigation keys into a target index clamped to the list.
 */
#include "platform/controls/ListSelection.h"

#include <algorithm>

#include "platform/controls/ControlMessages.h"

namespace platform {

int IndexAfterInsert(int index, int inserted) { return index >= inserted ? index + 1 : index; }

int IndexAfterErase(int index, int erased) {
  if (index == erased) return -1;
  return index > erased ? index - 1 : index;
}

std::optional<int> NavigationTarget(std::uint32_t virtualKey, int current, int count, int visible,
                                    int line) {
  if (count <= 0) return std::nullopt;
  // A page is the number of items that fit, less one: 240 visible pixels of 24-pixel lines give a
  // page of 9. A zero line height counts as 1, and a page is never below 1.
  const int page = std::max(1, visible / std::max(1, line) - 1);
  int target = current;
  switch (virtualKey) {
    case VK_UP:
      target = current - 1;
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    default:
      return std::nullopt;
  }
  return std::clamp(target, 0, count - 1);
}

}  // namespace platform
