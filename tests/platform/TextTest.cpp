/*
 * Tests the UTF-8 and UTF-16 conversions, decoding one UTF-16 sequence at a given index, appending
 * a code point as UTF-16, scalar and surrogate classification, and ASCII-only case-insensitive
 * comparison. Ill-formed input in either direction becomes U+FFFD and is never dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/Text.h"

namespace platform {
namespace {

TEST(Text, RoundTripsAcrossPlanes) {
  // The samples span empty, ASCII, accented Latin, CJK in the basic plane, and a supplementary
  // character that needs a surrogate pair.
  const std::u16string samples[] = {u"", u"Tolvane PV37", u"Grüße", u"日本語", u"\U0001F3B9 keys"};
  for (const auto& s : samples) EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(s)), s);
}

TEST(Text, IllFormedInputBecomesReplacement) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xC3", u"\uFFFD"},          // truncated sequence
      {"\xC0\xAF", u"\uFFFD"},      // overlong
      {"\xED\xA0\x80", u"\uFFFD"},  // encoded surrogate
      {"a\xFFz", u"a\uFFFDz"},      // invalid lead byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
  // A lone high surrogate becomes the three UTF-8 bytes of U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  // A low surrogate followed by a high one is not a pair, so each is replaced separately.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xDC00, 0xD800, u'b'}),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(Text, DecodesUtf16Sequences) {
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t at;
    Utf16Sequence expected;
  };
  // Invalid cases return the lone unit itself with length 1, so a caller can step past it one unit
  // at a time.
  const Case cases[] = {
      {"plain unit", u"A", 0, {U'A', 1, true}},
      {"last unit before surrogates", u"\uD7FF", 0, {0xD7FF, 1, true}},
      {"first unit after surrogates", u"\uE000", 0, {0xE000, 1, true}},
      {"lowest pair", u"\U00010000", 0, {0x10000, 2, true}},
      {"highest pair", u"\U0010FFFF", 0, {0x10FFFF, 2, true}},
      {"pair after text", u"a\U0001F3B9", 1, {0x1F3B9, 2, true}},
      {"high surrogate at the end", {u'a', 0xD83C}, 1, {0xD83C, 1, false}},
      {"high surrogate before a letter", {0xDBFF, u'x'}, 0, {0xDBFF, 1, false}},
      {"two high surrogates", {0xD800, 0xD800}, 0, {0xD800, 1, false}},
      {"low surrogate alone", {0xDC00, u'x'}, 0, {0xDC00, 1, false}},
      {"second half of a pair", u"\U0001F3B9", 1, {0xDFB9, 1, false}},
  };
  for (const auto& c : cases) {
    const Utf16Sequence got = DecodeUtf16Sequence(c.text, c.at);
    EXPECT_EQ(got.codePoint, c.expected.codePoint) << c.name;
    EXPECT_EQ(got.length, c.expected.length) << c.name;
    EXPECT_EQ(got.valid, c.expected.valid) << c.name;
  }
}

TEST(Text, EncodesScalarValuesAsUtf16) {
  struct Case {
    char32_t codePoint;
    std::u16string expected;
  };
  const Case cases[] = {
      {U'A', u"A"},
      {0xFFFF, u"\uFFFF"},
      {0x10000, {0xD800, 0xDC00}},
      {0x1F3B9, {0xD83C, 0xDFB9}},
      {0x10FFFF, {0xDBFF, 0xDFFF}},
  };
  for (const auto& c : cases) {
    // Starting from "x" checks that the code point is appended, not written over the string.
    std::u16string appended = u"x";
    AppendUtf16(appended, c.codePoint);
    EXPECT_EQ(appended, u"x" + c.expected) << std::hex << std::uint32_t{c.codePoint};
    // Decoding what was encoded gives back the same code point and a length equal to the number of
    // units written.
    const Utf16Sequence decoded = DecodeUtf16Sequence(c.expected, 0);
    EXPECT_EQ(decoded.codePoint, c.codePoint);
    EXPECT_EQ(decoded.length, c.expected.size());
  }
}

TEST(Text, ScalarValuesExcludeSurrogatesAndBeyondTheLastPlane) {
  // The cases sit on each edge of the surrogate range and of the last plane, plus the largest
  // 32-bit value.
  const std::pair<char32_t, bool> cases[] = {
      {0, true},       {0xD7FF, true}, {0xD800, false},  {0xDBFF, false},   {0xDC00, false},
      {0xDFFF, false}, {0xE000, true}, {0x10FFFF, true}, {0x110000, false}, {0xFFFFFFFF, false},
  };
  for (const auto& [codePoint, scalar] : cases)
    EXPECT_EQ(IsScalarValue(codePoint), scalar) << std::hex << std::uint32_t{codePoint};
  EXPECT_TRUE(IsHighSurrogate(0xD800) && IsHighSurrogate(0xDBFF) && !IsHighSurrogate(0xDC00));
  EXPECT_TRUE(IsLowSurrogate(0xDC00) && IsLowSurrogate(0xDFFF) && !IsLowSurrogate(0xE000));
  EXPECT_FALSE(IsLowSurrogate(0xDBFF) || IsHighSurrogate(0xD7FF));
}

TEST(Text, CaseInsensitiveComparisonIsAsciiOnly) {
  EXPECT_TRUE(EqualsNoCase(u"Setting", u"SETTING"));
  // Letters outside ASCII are compared exactly, so Ä and ä differ.
  EXPECT_FALSE(EqualsNoCase(u"Ä", u"ä"));
  EXPECT_FALSE(EqualsNoCase(u"abc", u"abcd"));
}

}  // namespace
}  // namespace platform
