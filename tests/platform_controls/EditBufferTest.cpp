/*
 * Tests EditBuffer without a window: inserting over a selection under a length limit counted in
 * UTF-16 units, and caret steps, word bounds and deletion around surrogate pairs.
 */
#include <gtest/gtest.h>

#include "platform/controls/EditBuffer.h"

namespace platform::test {
namespace {

TEST(EditBufferTest, ReplacingTheSelectionRespectsTheLimitAndPairs) {
  // Each case sets text, limit and selection, replaces the selection, then checks text, caret and
  // whether the insert was cut. For "abcde" with 1..3 selected, removing "bc" leaves 3 units under
  // the limit of 5, so only "XY" of "XYZ" fits.
  const struct {
    const char16_t* text;
    std::size_t limit, anchor, caret;
    const char16_t* inserted;
    const char16_t* expected;
    std::size_t caretAfter;
    bool truncated;
  } cases[] = {
      {u"", 5, 0, 0, u"abc", u"abc", 3, false},
      {u"abcd", 5, 4, 4, u"xyz", u"abcdx", 5, true},
      {u"abcde", 5, 1, 4, u"XY", u"aXYe", 3, false},  // the selection makes room
      {u"abcde", 5, 1, 3, u"XYZ", u"aXYde", 3, true},
      {u"abcd", 5, 4, 4, u"🎹", u"abcd", 4, true},  // a pair does not split
      {u"abcd", 6, 0, 4, u"", u"", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << " at " << c.anchor);
    EditBuffer buffer;
    buffer.SetText(c.text);
    buffer.SetLimit(c.limit);
    buffer.Select(c.anchor, c.caret);
    buffer.ReplaceSelection(c.inserted);
    EXPECT_EQ(buffer.Text(), std::u16string(c.expected));
    EXPECT_EQ(buffer.Caret(), c.caretAfter);
    EXPECT_EQ(buffer.WasTruncated(), c.truncated);
  }
}

TEST(EditBufferTest, CaretPlacesStepOverPairsAndWordsEndAtSpaces) {
  EditBuffer buffer;
  // Units: a 0, b 1, the pair 2 and 3, space 4, c 5, d 6, comma 7, e 8, f 9.
  buffer.SetText(u"ab🎹 cd,ef");
  EXPECT_EQ(buffer.Next(2), 4u);
  EXPECT_EQ(buffer.Previous(4), 2u);
  buffer.MoveCaret(3, false);  // inside the pair: moved to its start
  EXPECT_EQ(buffer.Caret(), 2u);
  EXPECT_EQ(buffer.WordEnd(0), 4u);
  // WordStart(7) gives 5, the start of "cd". SelectWordAt(8) gives "ef", so the comma bounds words
  // as well.
  EXPECT_EQ(buffer.WordStart(7), 5u);
  buffer.SelectWordAt(8);
  EXPECT_EQ(buffer.SelectedText(), u"ef");
  buffer.SelectWordAt(4);
  // On the space itself, the selected word is that space.
  EXPECT_EQ(buffer.SelectedText(), u" ");
  buffer.MoveCaret(buffer.Text().size(), false);
  EXPECT_TRUE(buffer.DeleteBackward());
  EXPECT_EQ(buffer.Text(), u"ab🎹 cd,e");
  buffer.MoveCaret(4, false);
  // From 4, just after the pair, one DeleteBackward removes both of its units.
  EXPECT_TRUE(buffer.DeleteBackward());
  EXPECT_EQ(buffer.Text(), u"ab cd,e");
}

}  // namespace
}  // namespace platform::test
