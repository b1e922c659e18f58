#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The local path a "file://" URI names (as desktop file choosers answer), with its percent
// escapes decoded; nothing for another scheme, a remote host, a relative path, a bad escape or
// an escaped NUL, which no path can hold.
std::optional<std::string> PathFromFileUri(std::string_view uri);

}  // namespace platform
