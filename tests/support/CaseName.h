#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// The name of the case at `index` of a parameterised table: the index, then the ASCII letters
// and digits of `text` with '_' for the rest, so that `ctest -R` and `--rerun-failed` find
// the same case in every run.
std::string CaseName(std::size_t index, std::string_view text);
std::string CaseName(std::size_t index, std::u16string_view text);

// A name generator for INSTANTIATE_TEST_SUITE_P naming each case by one of its text fields.
template <auto Field>
struct CaseNamedBy {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return CaseName(info.index, info.param.*Field);
  }
};

}  // namespace testsupport
