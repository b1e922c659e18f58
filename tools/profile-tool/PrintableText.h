#pragma once

#include <string>
#include <string_view>

// Text from the files and the file system as the terminal may print it: control characters
// (a name can hold an escape sequence or a line break) become \xNN, so what is printed is
// what is there and nothing rewrites the user's terminal.
std::string Printable(std::string_view utf8);
std::string Printable(std::u16string_view text);
