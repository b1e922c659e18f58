/*
 * Widens the ASCII digits of std::to_string into UTF-16 decimal text.
 */
#include "store/DecimalText.h"

namespace store {

std::u16string DecimalText(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace store
