#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The byte-order marks that open a Unicode text file; each reader decides what it accepts
// and whether the mark is kept.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// One UTF-8 sequence starting at text[at]. An ill-formed one (bad lead or continuation
// byte, cut short, overlong, surrogate, beyond U+10FFFF) is `valid` false with `length`
// the bytes it spans (at least 1), so each caller applies its own policy: replace, skip
// or refuse.
struct Utf8Sequence {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};
Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t at);

// UTF-16 surrogates: a high one leads a pair, a low one ends it.
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A code point that text may carry: at most U+10FFFF and not a surrogate.
constexpr bool IsScalarValue(char32_t codePoint) {
  return codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

// One UTF-16 character starting at text[at]: a surrogate pair is joined (`length` 2). A
// lone surrogate is `valid` false with `length` 1 and the unit itself as `codePoint`, so
// each caller applies its own policy: keep, replace or refuse.
struct Utf16Sequence {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};
Utf16Sequence DecodeUtf16Sequence(std::u16string_view text, std::size_t at);

// Writes a scalar value as one or two UTF-16 units to `out`, which has room for two;
// returns how many it wrote.
std::size_t EncodeUtf16(char32_t codePoint, char16_t* out);
void AppendUtf16(std::u16string& out, char32_t codePoint);

// Conversions at the operating-system boundary. Invalid input never fails: an
// ill-formed UTF-8 sequence or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// ASCII-only case folding, as used for section/key names and file names.
char16_t AsciiLower(char16_t c);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
