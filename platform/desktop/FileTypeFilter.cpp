/*
 * Matches file names against a filter's extensions, ignoring ASCII case, and turns one extension
 * into a glob that pattern-based choosers match without regard to ASCII case.
 */
#include "platform/desktop/FileTypeFilter.h"

#include "platform/Text.h"

namespace platform {

bool FileTypeFilter::Matches(std::string_view fileName) const {
  if (extensions.empty()) return true;
  for (const std::string& extension : extensions) {
    // At least one character must precede the dot: "a.ini" can match "ini", while ".ini" and "ini"
    // are skipped.
    if (fileName.size() <= extension.size() + 1) continue;
    const std::size_t dot = fileName.size() - extension.size() - 1;
    if (fileName[dot] == '.' && EqualsNoCase(fileName.substr(dot + 1), extension)) return true;
  }
  return false;
}

std::string FileTypeFilter::CaseFreePattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    // Only ASCII letters become bracket pairs; every other byte, UTF-8 included, is copied as it
    // stands.
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    if (lower || upper) {
      pattern += '[';
      pattern += lower ? c : static_cast<char>(c - 'A' + 'a');
      pattern += lower ? static_cast<char>(c - 'a' + 'A') : c;
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      // Taken literally by the chooser's matching.
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace platform
