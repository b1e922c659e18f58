#include "store/ProfileName.h"

#include "store/UserFileName.h"

namespace store {

std::optional<std::string> ProfileNameProblem(std::u16string_view name) {
  if (auto problem = UserFileNameProblem(name, "profile", u".ini")) return problem;
  // The name is also a value in config.ini and in its own file, where blanks around a
  // value are trimmed and one pair of enclosing quotes is taken off when it is read.
  auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  if (isBlank(name.front()) || isBlank(name.back()))
    return "The profile name cannot begin or end with a blank.";
  if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
      name.back() == name.front())
    return "The profile name cannot be enclosed in quotes.";
  return std::nullopt;
}

}  // namespace store
