/*
 * Checks CaseName on plain, punctuated, empty, UTF-16 and over-long texts.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace testsupport {
namespace {

TEST(CaseName, KeepsLettersAndDigitsAndOneGapForEachRunOfOthers) {
  EXPECT_EQ(CaseName(3, "Root element has sibling"), "3_Root_element_has_sibling");
  EXPECT_EQ(CaseName(0, "<a><!-- c"), "0_a_c");
  EXPECT_EQ(CaseName(12, ""), "12");
  // The é and the space form one run, so a single '_' precedes "Tip".
  EXPECT_EQ(CaseName(1, u"X,-5,\u00E9 Tip"), "1_X_5_Tip");
  EXPECT_EQ(CaseName(2, std::string(100, 'a')), "2_" + std::string(40, 'a'));
}

}  // namespace
}  // namespace testsupport
