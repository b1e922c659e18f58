/*
 * Checks the pure helpers behind list keyboard moves and index bookkeeping. NavigationTarget maps
 * a key, the current index, the item count, the view height and the item height to the index to
 * select, or to nothing. IndexAfterInsert and IndexAfterErase keep a remembered index on its item
 * when rows are added or removed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ListSelection.h"
#include "tests/support/CaseName.h"

namespace platform {
namespace {

struct KeyCase {
  const char* name;
  std::uint32_t key;
  int current;
  std::optional<int> expected;
};

// Twenty items of 10 pixels with 55 pixels in view: five fit, so a page is four.
class NavigationTargetTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NavigationTargetTest, MovesWithinTheList) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(NavigationTarget(c.key, c.current, 20, 55, 10), c.expected);
}

// A page moves by one less than a full view, so PageUp from 7 gives 3 and PageDown gives 11; moves
// are clamped to 0 and 19, and from no selection (-1) Down and Up both give 0 while PageDown ends
// the first page at 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, NavigationTargetTest,
    ::testing::Values(KeyCase{"UpGoesBack", VK_UP, 7, 6}, KeyCase{"DownGoesOn", VK_DOWN, 7, 8},
                      KeyCase{"PageUpKeepsTheEdgeItem", VK_PRIOR, 7, 3},
                      KeyCase{"PageDownKeepsTheEdgeItem", VK_NEXT, 7, 11},
                      KeyCase{"HomeIsTheFirst", VK_HOME, 7, 0},
                      KeyCase{"EndIsTheLast", VK_END, 7, 19},
                      KeyCase{"UpStopsAtTheFirst", VK_UP, 0, 0},
                      KeyCase{"DownStopsAtTheLast", VK_DOWN, 19, 19},
                      KeyCase{"PageDownStopsAtTheLast", VK_NEXT, 17, 19},
                      KeyCase{"PageUpStopsAtTheFirst", VK_PRIOR, 2, 0},
                      KeyCase{"DownFromNoneIsTheFirst", VK_DOWN, -1, 0},
                      KeyCase{"UpFromNoneIsTheFirst", VK_UP, -1, 0},
                      KeyCase{"PageDownFromNoneEndsThePage", VK_NEXT, -1, 3},
                      KeyCase{"OtherKeysMoveNothing", VK_SPACE, 7, std::nullopt}),
    testsupport::CaseNamedBy<&KeyCase::name>());

TEST(NavigationTargetTest, AnEmptyListOrATinyViewStillBehaves) {
  EXPECT_EQ(NavigationTarget(VK_DOWN, -1, 0, 55, 10), std::nullopt);
  // A zero-height view still pages by one item, from 5 to 6.
  EXPECT_EQ(NavigationTarget(VK_NEXT, 5, 20, 0, 10), 6) << "a page is at least one item";
}

TEST(ListSelectionTest, RememberedIndexesStayOnTheirItem) {
  struct Case {
    int index, at, afterInsert, afterErase;
  };
  const Case cases[] = {
      {-1, 0, -1, -1},  // none stays none
      {3, 5, 3, 3},     // before the change
      {5, 5, 6, -1},    // at the change: pushed on, or gone with its item
      {7, 5, 8, 6},     // after the change
  };
  for (const Case& c : cases) {
    // -1 stands for no selection and is never moved; erasing the remembered item itself gives -1.
    EXPECT_EQ(IndexAfterInsert(c.index, c.at), c.afterInsert) << c.index << " at " << c.at;
    EXPECT_EQ(IndexAfterErase(c.index, c.at), c.afterErase) << c.index << " at " << c.at;
  }
}

}  // namespace
}  // namespace platform
