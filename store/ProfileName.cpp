#include "store/ProfileName.h"

#include "store/UserFileName.h"

namespace store {

std::optional<std::string> ProfileNameProblem(std::u16string_view name) {
  return UserFileNameProblem(name, "profile", u".ini");
}

}  // namespace store
