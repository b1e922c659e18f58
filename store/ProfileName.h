#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// A profile's name is also its file name, "<name>.ini". Returns why `name`
// cannot be one (a sentence for the user), or nullopt when it can: refused are
// empty names, "." and "..", folder separators, NUL and other control
// characters, text that is not valid UTF-16, names too long for the profile
// list or for a file name (with the suffix of the copy each write makes first),
// and names that would not read back from config.ini as written: blank-edged or
// enclosed in quotes.
std::optional<std::string> ProfileNameProblem(std::u16string_view name);

}  // namespace store
