/*
 * Turns the raw text that a subclass's FindValue returns into strings, numbers and checksummed
 * blocks, and turns numbers and blocks into text for the subclass's WriteString, so every typed
 * access goes through those two overrides.
 */
#include "store/IniValues.h"

#include <cstdint>

#include "platform/DecimalText.h"
#include "store/StructText.h"

namespace store {

namespace {

// Only one pair of matching quotes is stripped: 'a' gives a, a lone quote or mismatched quotes
// stay as they are, and "" becomes empty text.
std::u16string_view Unquoted(std::u16string_view value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Reads a number the way the private-profile integer read does: optional
// blanks and sign, then decimal digits until the first other unit, with
// 32-bit wrap-around; text without digits gives 0.
int ParseLeadingInt(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsIniBlank(text[i])) ++i;
  bool negative = false;
  // The sign is taken even when no digits follow, so "-" and "+x" both give 0.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(text[i] - u'0');
  // Unsigned arithmetic makes overflow wrap: "4294967297" leaves 1, and "-5" becomes 4294967291,
  // which converts back to -5.
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace

std::u16string IniValues::ReadString(std::u16string_view section, std::u16string_view key,
                                     std::u16string_view defaultValue) const {
  const auto value = FindValue(section, key);
  // The default is not unquoted but is cut to the same length as a found value.
  const std::u16string_view text = value ? Unquoted(*value) : defaultValue;
  return std::u16string(text.substr(0, kMaxStringUnits));
}

int IniValues::ReadInt(std::u16string_view section, std::u16string_view key,
                       int defaultValue) const {
  const auto value = FindValue(section, key);
  if (!value) return defaultValue;
  const std::u16string_view text = Unquoted(*value).substr(0, kMaxStringUnits);
  // A value that unquotes to nothing, such as "", gives the default, while text without digits,
  // such as "abc", gives 0.
  return text.empty() ? defaultValue : ParseLeadingInt(text);
}

bool IniValues::ReadStruct(std::u16string_view section, std::u16string_view key, void* target,
                           std::size_t size) const {
  const auto value = FindValue(section, key);
  return value && DecodeStructText(*value, target, size);
}

bool IniValues::WriteInt(std::u16string_view section, std::u16string_view key, int value) {
  return WriteString(section, key, platform::DecimalText(value));
}

bool IniValues::WriteStruct(std::u16string_view section, std::u16string_view key, const void* data,
                            std::size_t size) {
  return WriteString(section, key, EncodeStructText(data, size));
}

}  // namespace store
