#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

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

// Conversions at the operating-system boundary. Invalid input never fails: an
// ill-formed UTF-8 sequence or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// ASCII-only case folding, as used for section/key names and file names.
char16_t AsciiLower(char16_t c);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
