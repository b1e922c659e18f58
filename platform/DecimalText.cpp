/*
 * Formats integers as plain decimal text and parses unsigned decimal or hexadecimal text up to a
 * caller-given ceiling.
 */
#include "platform/DecimalText.h"

#include <charconv>

namespace platform {

std::string DecimalTextUtf8(std::int64_t value) {
  // 24 chars hold any int64 in decimal, which needs at most 20 including the minus sign.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

std::u16string DecimalText(std::int64_t value) {
  const std::string digits = DecimalTextUtf8(value);
  return std::u16string(digits.begin(), digits.end());
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max,
                                           unsigned base) {
  if (text.empty() || (base != 10 && base != 16)) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Checked before multiplying, so value * base + digit can neither exceed max nor wrap; e.g.
    // max 255, base 10: at value 25 with digit 6, (255 - 6) / 10 = 24 < 25, so nullopt.
    if (digit > max || value > (max - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace platform
