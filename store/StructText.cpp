#include "store/StructText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace store {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The two digits of every byte, so a byte is written with one lookup.
constexpr std::array<std::array<char16_t, 2>, 256> kByteDigits = [] {
  std::array<std::array<char16_t, 2>, 256> digits{};
  for (std::size_t b = 0; b < digits.size(); ++b)
    digits[b] = {kHexDigits[b >> 4], kHexDigits[b & 0x0F]};
  return digits;
}();
constexpr std::uint8_t kNotHex = 0xFF;

// The value of every hexadecimal digit below U+0080; kNotHex for the rest.
constexpr std::array<std::uint8_t, 128> kHexValues = [] {
  std::array<std::uint8_t, 128> values{};
  for (std::size_t c = 0; c < values.size(); ++c) {
    if (c >= '0' && c <= '9')
      values[c] = static_cast<std::uint8_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      values[c] = static_cast<std::uint8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      values[c] = static_cast<std::uint8_t>(c - 'a' + 10);
    else
      values[c] = kNotHex;
  }
  return values;
}();

std::uint8_t HexValue(char16_t c) { return c < kHexValues.size() ? kHexValues[c] : kNotHex; }

// The byte written as the two digits at `digits`; false when either is no digit.
bool DecodeByte(const char16_t* digits, std::uint8_t& out) {
  const std::uint8_t high = HexValue(digits[0]);
  const std::uint8_t low = HexValue(digits[1]);
  if (high == kNotHex || low == kNotHex) return false;
  out = static_cast<std::uint8_t>(high << 4 | low);
  return true;
}

}  // namespace

std::u16string EncodeStructText(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::u16string text(size * 2 + 2, u'0');
  char16_t* out = text.data();
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::memcpy(out + i * 2, kByteDigits[bytes[i]].data(), sizeof(char16_t) * 2);
    sum = static_cast<std::uint8_t>(sum + bytes[i]);
  }
  std::memcpy(out + size * 2, kByteDigits[sum].data(), sizeof(char16_t) * 2);
  return text;
}

bool DecodeStructText(std::u16string_view text, void* target, std::size_t size) {
  if (text.size() != size * 2 + 2) return false;
  // Decoded aside first: the target changes only when the whole text is good.
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (!DecodeByte(text.data() + i * 2, bytes[i])) return false;
    sum = static_cast<std::uint8_t>(sum + bytes[i]);
  }
  std::uint8_t stored = 0;
  if (!DecodeByte(text.data() + size * 2, stored) || stored != sum) return false;
  if (size > 0) std::memcpy(target, bytes.get(), size);
  return true;
}

}  // namespace store
