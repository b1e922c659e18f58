/*
 * Rewrites text so a terminal prints it literally: control bytes, DEL and the backslash itself
 * become \xNN, other bytes pass unchanged, and UTF-16 input is converted to UTF-8 first.
 */
#include "PrintableText.h"

#include <cstdio>

#include "platform/Text.h"

std::string Printable(std::string_view utf8) {
  std::string printable;
  printable.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      printable += escaped;
    } else {
      printable += c;
    }
  }
  return printable;
}

std::string Printable(std::u16string_view text) { return Printable(platform::Utf16ToUtf8(text)); }
