#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The number as "%d" writes it: UTF-16 for INI values and numbered names, UTF-8 for paths.
std::u16string DecimalText(std::int64_t value);
std::string DecimalTextUtf8(std::int64_t value);

// The whole of `text` as a number from 0 to `max` in `base` (10 or 16): digits only, no
// sign, blank or prefix; nullopt otherwise.
std::optional<std::uint64_t> ParseUnsigned(std::string_view text, std::uint64_t max,
                                           unsigned base = 10);

}  // namespace platform
