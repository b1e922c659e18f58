/*
 * Converts text between UTF-8 and UTF-16 one sequence at a time: the decoders report an ill-formed
 * sequence with its length instead of failing, and the whole-string converters replace each one
 * with U+FFFD. It also compares names with ASCII-only case folding.
 */
#include "platform/Text.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a scalar value; it picks one to four bytes by range, so U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

// The lead byte fixes how many continuation bytes follow and the smallest code point that length
// may carry. A byte from 0x80 to 0xBF or from 0xF8 up cannot lead and costs one byte.
Utf8Sequence DecodeUtf8Sequence(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1, true};
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  std::size_t length = 1;
  for (int k = 0; k < extra; ++k, ++length) {
    // A sequence cut off at the end spans the bytes read so far, so the caller moves past the
    // whole stub.
    if (at + length >= text.size()) return {kReplacement, length, false};
    const auto c = static_cast<unsigned char>(text[at + length]);
    // The byte that broke the sequence is not counted in `length`, so it is read again as the
    // start of the next sequence.
    if ((c & 0xC0) != 0x80) return {kReplacement, length, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Rejects overlong forms (C0 80 gives 0, below the minimum 0x80), surrogates, and values past
  // U+10FFFF that leads F4 to F7 can build.
  if (cp < minimum || !IsScalarValue(cp)) return {kReplacement, length, false};
  return {cp, length, true};
}

// Joins a pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
Utf16Sequence DecodeUtf16Sequence(std::u16string_view text, std::size_t at) {
  const char16_t unit = text[at];
  if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
    return {0x10000 + ((unit - 0xD800u) << 10) + (text[at + 1] - 0xDC00u), 2, true};
  const bool surrogate = IsHighSurrogate(unit) || IsLowSurrogate(unit);
  return {unit, 1, !surrogate};
}

std::size_t EncodeUtf16(char32_t codePoint, char16_t* out) {
  if (codePoint < 0x10000) {
    out[0] = static_cast<char16_t>(codePoint);
    return 1;
  }
  // Splits the 20 bits past 0x10000: U+1F600 leaves 0xF600, whose top ten bits 0x3D give D83D and
  // low ten bits 0x200 give DE00.
  const char32_t offset = codePoint - 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (offset >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  return 2;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  char16_t units[2];
  out.append(units, EncodeUtf16(codePoint, units));
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // No UTF-8 sequence yields more UTF-16 units than it has bytes, so this reserve is enough.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Sequence sequence = DecodeUtf8Sequence(text, i);
    i += sequence.length;
    AppendUtf16(out, sequence.codePoint);
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf16Sequence sequence = DecodeUtf16Sequence(text, i);
    i += sequence.length;
    AppendUtf8(out, sequence.valid ? sequence.codePoint : kReplacement);
  }
  return out;
}

char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Going through unsigned char keeps bytes from 0x80 up as 0x80 to 0xFF, so non-ASCII bytes
    // compare unchanged.
    if (AsciiLower(static_cast<unsigned char>(a[i])) !=
        AsciiLower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace platform
