#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// A remembered item index (-1: none) kept on the same item when an item is inserted
// before it or at its place.
int IndexAfterInsert(int index, int inserted);
// The same when an item is removed; the removed item's own index becomes -1.
int IndexAfterErase(int index, int erased);

// The item a navigation key (VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END) selects
// from `current` (-1: none) in a list of `count` items of `line` pixels, `visible` pixels
// of which are in view; nullopt for any other key or an empty list. A page is one item
// less than fits, so the item at the edge stays in view.
std::optional<int> NavigationTarget(std::uint32_t virtualKey, int current, int count, int visible,
                                    int line);

}  // namespace platform
