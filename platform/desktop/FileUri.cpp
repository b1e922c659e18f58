#include "platform/desktop/FileUri.h"

namespace platform {
namespace {

// Returns -1 for any character that is not a hex digit, which the caller rejects.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PathFromFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size() || uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  // The slash stays, so the path is always absolute.
  uri.remove_prefix(slash);
  std::string path;
  path.reserve(uri.size());
  for (std::size_t i = 0; i < uri.size(); ++i) {
    const char c = uri[i];
    if (c == '?' || c == '#') break;  // a query or fragment is no part of a path
    if (c != '%') {
      if (c == '\0') return std::nullopt;
      path += c;
      continue;
    }
    // An escape needs two characters after '%', so "%4" at the end is rejected.
    if (i + 2 >= uri.size()) return std::nullopt;
    const int high = HexValue(uri[i + 1]), low = HexValue(uri[i + 2]);
    // Two hex digits give one byte, e.g. "%41" gives 4 × 16 + 1 = 65; "%00" is refused.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace platform
