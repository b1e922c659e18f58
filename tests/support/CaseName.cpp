/*
 * Turns a case index and a text into a test name made only of ASCII letters, digits and '_'. One
 * template serves both narrow and UTF-16 text.
 */
#include "tests/support/CaseName.h"

namespace testsupport {

namespace {

constexpr std::size_t kMostNameLetters = 40;

template <typename Unit>
std::string NameOf(std::size_t index, std::basic_string_view<Unit> text) {
  std::string name = std::to_string(index);
  bool gap = true;  // one '_' after the index and for each run of other characters
  // Only the first kMostNameLetters units are examined, so other characters there also use up the
  // limit.
  for (std::size_t i = 0; i < text.size() && i < kMostNameLetters; ++i) {
    const Unit unit = text[i];
    const bool plain = (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'z') ||
                       (unit >= 'A' && unit <= 'Z');
    if (!plain) {
      gap = true;
      continue;
    }
    // "<a><!-- c" gives "0", then "_a", then "_c". Trailing others add nothing.
    if (gap) name += '_';
    name += static_cast<char>(unit);
    gap = false;
  }
  return name;
}

}  // namespace

std::string CaseName(std::size_t index, std::string_view text) { return NameOf(index, text); }

std::string CaseName(std::size_t index, std::u16string_view text) { return NameOf(index, text); }

}  // namespace testsupport
