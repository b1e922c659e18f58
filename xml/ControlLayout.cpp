/*
 * Parses a comma-separated control layout string into a rectangle, a tooltip and a toggle flag,
 * reading any malformed part as a default.
 */
#include "xml/ControlLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace xml {

namespace {

// Seven fields need six commas; only then is the tooltip taken, as the field before the last.
constexpr int kLayoutFields = 7;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void SkipBlanks(std::u16string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// A decimal integer with optional sign after optional blanks; out-of-range values
// saturate. False (pos unchanged) when there are no digits.
bool ReadInteger(std::u16string_view text, std::size_t& pos, int& value) {
  std::size_t at = pos;
  SkipBlanks(text, at);
  bool negative = false;
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  const std::size_t digitsStart = at;
  std::int64_t magnitude = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    // The magnitude is capped at INT_MAX + 1, so long digit runs cannot overflow and a minus sign
    // reaches INT_MIN exactly; e.g. "-2147483648" gives INT_MIN and "99999999999" saturates to
    // INT_MAX.
    magnitude =
        std::min<std::int64_t>(magnitude * 10 + (text[at] - u'0'), std::int64_t{INT_MAX} + 1);
    ++at;
  }
  if (at == digitsStart) return false;
  value = Saturated(negative ? -magnitude : magnitude);
  pos = at;
  return true;
}

}  // namespace

ControlLayout ParseControlLayout(std::u16string_view layout) {
  ControlLayout result;
  const std::size_t firstComma = layout.find(u',');
  if (firstComma == std::u16string_view::npos) return result;
  const std::u16string_view fields = layout.substr(firstComma + 1);

  int numbers[4] = {};
  std::size_t pos = 0;
  // Reads up to four numbers after the name and stops at the first one that is not an integer
  // followed by a comma, leaving the rest 0; e.g. "b,10,20,30,40,tip,FALSE" gives left 10, top 20,
  // right 40, bottom 60.
  for (int& number : numbers) {
    if (!ReadInteger(fields, pos, number)) break;
    SkipBlanks(fields, pos);
    if (pos >= fields.size() || fields[pos] != u',') break;
    ++pos;
  }
  result.left = numbers[0];
  result.top = numbers[1];
  result.right = Saturated(std::int64_t{numbers[0]} + numbers[2]);
  result.bottom = Saturated(std::int64_t{numbers[1]} + numbers[3]);

  if (std::count(layout.begin(), layout.end(), u',') >= kLayoutFields - 1) {
    const std::size_t lastComma = layout.rfind(u',');
    const std::size_t tooltipComma = layout.rfind(u',', lastComma - 1);
    result.tooltip = layout.substr(tooltipComma + 1, lastComma - tooltipComma - 1);
  }
  // "TRUE" anywhere after the name counts, including inside the tooltip text.
  result.toggle = fields.find(u"TRUE") != std::u16string_view::npos;
  return result;
}

}  // namespace xml
