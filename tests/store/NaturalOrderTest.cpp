#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "store/NaturalOrder.h"

namespace store {

namespace {

TEST(NaturalOrder, SortsNamesAsAPersonReadsThem) {
  struct Case {
    std::u16string_view before, after;
  };
  const Case cases[] = {
      {u"Macro 2", u"Macro 10"},     // numbers by value, not digit by digit
      {u"Macro 9", u"Macro 10"},     //
      {u"apple", u"Banana"},         // letters without regard to case
      {u"Banana", u"cherry"},        //
      {u"Macro", u"Macro 1"},        // a prefix first
      {u"Macro 1", u"Macro 1 (1)"},  // a copy after its original
      {u"Macro 1 (2)", u"Macro 1 (10)"},
      {u"x2y9", u"x10y1"},         // the first differing number decides
      {u"Macro 007", u"Macro 8"},  // leading zeros do not make a number larger
      {u"9", u"a"},                // digits before letters, as in ASCII
      {u"Macro 2", u"macro 2"},    // names equal but for case keep a fixed order
      {u"Macro 02", u"Macro 2"},   // and so do names equal but for leading zeros
      {u"Macro 99999999999999999999", u"Macro 100000000000000000000"},  // beyond 64 bits
  };
  for (const Case& c : cases) {
    const std::string shown =
        platform::Utf16ToUtf8(c.before) + " < " + platform::Utf16ToUtf8(c.after);
    EXPECT_TRUE(NaturalLess(c.before, c.after)) << shown;
    EXPECT_FALSE(NaturalLess(c.after, c.before)) << shown;
  }
  EXPECT_FALSE(NaturalLess(u"Macro 1", u"Macro 1"));
}

TEST(NaturalOrder, SortingIsRepeatable) {
  std::vector<std::u16string> names = {u"macro 10", u"Macro 1", u"Macro 2", u"macro 2",
                                       u"Macro 02", u"Zebra",   u"alpha",   u"Macro 10"};
  std::sort(names.begin(), names.end(), NaturalLess);
  const std::vector<std::u16string> expected = {u"alpha",   u"Macro 1",  u"Macro 02", u"Macro 2",
                                                u"macro 2", u"Macro 10", u"macro 10", u"Zebra"};
  EXPECT_EQ(names, expected);
}

}  // namespace

}  // namespace store
