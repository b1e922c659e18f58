#pragma once

#include <string>

namespace service {

// The user's data folder "<application data>/<relative>" (relative ends with '/'), every
// missing folder along `relative` created; errors are left to the later file writes. Empty when
// the user has no application-data folder at all.
std::string EnsureDataFolder(const std::string& relative);

}  // namespace service
