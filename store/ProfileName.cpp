#include "store/ProfileName.h"

#include "store/UserFileName.h"

std::optional<std::string> ProfileNameProblem(std::u16string_view name) {
  return UserFileNameProblem(name, "profile", u".ini");
}
