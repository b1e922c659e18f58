#include "store/NaturalOrder.h"

#include "platform/Text.h"

namespace store {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::size_t DigitRunEnd(std::u16string_view text, std::size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

// Compares two digit runs by value: without leading zeros, the longer run is
// the larger number, and runs of equal length compare digit by digit.
int CompareNumbers(std::u16string_view a, std::u16string_view b) {
  const auto significant = [](std::u16string_view run) {
    const std::size_t first = run.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? std::u16string_view() : run.substr(first);
  };
  const std::u16string_view x = significant(a), y = significant(b);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  const int digits = x.compare(y);
  return digits < 0 ? -1 : digits > 0 ? 1 : 0;
}

// The natural comparison without the tie-breaks: 0 for "Macro 02" and "macro 2".
int CompareNaturally(std::u16string_view a, std::u16string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t endA = DigitRunEnd(a, i), endB = DigitRunEnd(b, j);
      if (const int numbers = CompareNumbers(a.substr(i, endA - i), b.substr(j, endB - j)))
        return numbers;
      i = endA;
      j = endB;
      continue;
    }
    const char16_t x = platform::AsciiLower(a[i]), y = platform::AsciiLower(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

bool NaturalLess(std::u16string_view a, std::u16string_view b) {
  if (const int natural = CompareNaturally(a, b)) return natural < 0;
  return a < b;
}

}  // namespace store
