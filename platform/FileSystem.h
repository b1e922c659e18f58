#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The description files mix the case of names ("Skins" and "skins"), as a
// case-insensitive file system allows. Returns `path` unchanged when it exists
// as written; otherwise resolves each missing component by matching names in
// its folder without regard to ASCII case. When nothing matches, returns the
// path as written so the caller's open fails in the usual way.
std::string ResolvePathNoCase(const std::string& path);

// Reads a whole regular file (after case-insensitive resolution) of at most `maxBytes`;
// nullopt, with errno set, when it cannot be read, is a folder (EISDIR) or no regular file (EINVAL)
// or is larger (EFBIG). Never blocks on a FIFO or device.
inline constexpr std::size_t kMaxWholeFileBytes = 64u << 20;
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t maxBytes = kMaxWholeFileBytes);

}  // namespace platform
