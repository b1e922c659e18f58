#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace controls {

// One item of a skinned popup menu.
struct BMPMENUINFO {
  static constexpr std::size_t kTextUnits = 260;

  char16_t text[kTextUnits] = {};  // zero-terminated; empty hides the item's row
  std::uint8_t hasSubmenu = 0;     // hovering opens the submenu, clicking does nothing
  std::uint8_t enabled = 1;        // black text; 0: grey text
  std::int32_t id = 0;             // reported to the owner
  std::int32_t icon = 0;           // icon bitmap's resource id, 0 = none
  std::vector<BMPMENUINFO> submenu;

  std::u16string_view Text() const { return std::u16string_view(text); }
  // Keeps what fits with the terminator; longer texts are cut.
  void SetText(std::u16string_view value);
};

}  // namespace controls
