#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// Blanks around names and values, which the private-profile functions trim.
constexpr bool IsIniBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The typed reads and writes of the private-profile functions, built on finding and writing
// one value's text, so that a document in memory and a file on disk convert the same way.
class IniValues {
 public:
  // Units a string read returns at most: a 4096-unit buffer less its terminator.
  static constexpr std::size_t kMaxStringUnits = 4095;

  // The trimmed value up to its first NUL unit; nullopt when the key is absent.
  virtual std::optional<std::u16string> FindValue(std::u16string_view section,
                                                  std::u16string_view key) const = 0;
  // False, and nothing changed, when the name or value cannot be stored as one line that
  // reads back as written (line breaks, NUL, '=' or ']' in names, blank-edged names), or
  // when the text cannot be written.
  virtual bool WriteString(std::u16string_view section, std::u16string_view key,
                           std::u16string_view value) = 0;

  // Surrounding quotes are removed and the text is cut to kMaxStringUnits.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  // The leading decimal number (sign allowed, wrapping at 32 bits, 0 when there
  // is none); the default only when the key is absent or its value empty.
  int ReadInt(std::u16string_view section, std::u16string_view key, int defaultValue) const;
  // False and `target` untouched unless the value has the exact length and checksum.
  bool ReadStruct(std::u16string_view section, std::u16string_view key, void* target,
                  std::size_t size) const;

  bool WriteInt(std::u16string_view section, std::u16string_view key, int value);
  bool WriteStruct(std::u16string_view section, std::u16string_view key, const void* data,
                   std::size_t size);

 protected:
  IniValues() = default;
  IniValues(const IniValues&) = default;
  IniValues& operator=(const IniValues&) = default;
  ~IniValues() = default;
};

}  // namespace store
