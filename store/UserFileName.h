#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// Names the user types for profiles and macros become file names,
// "<name><extension>". Returns why `name` cannot be one (a sentence for the
// user that calls it "The <what> name"), or nullopt when it can: refused are
// empty names, "." and "..", folder separators, NUL and other control
// characters, text that is not valid UTF-16, and names too long for a file
// name (also as "<name><extension>.tmp", the copy each write makes first) or for
// a path field of the stored records.
std::optional<std::string> UserFileNameProblem(std::u16string_view name, std::string_view what,
                                               std::u16string_view extension);

}  // namespace store
