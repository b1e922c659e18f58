#pragma once

#include <string_view>

namespace store {

// The order in which a person expects names in a list: letters without regard
// to ASCII case, runs of digits by their value ("Macro 2" before "Macro 10").
// Names that differ only in case or in leading zeros still get a fixed order,
// so sorting is repeatable.
bool NaturalLess(std::u16string_view a, std::u16string_view b);

}  // namespace store
