#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace controls {

// The desktop's icon names for a file, most specific first: the names of its MIME type (as
// the shared MIME database guesses it from the name and the first bytes), then the type's
// generic names. Empty when the file cannot be looked at.
std::vector<std::string> FileIconNames(const std::string& path);

// The desktop's icon of the file, `size` pixels square: the first of its icon names that the
// icon theme has, or a plain document icon when none has a picture.
platform::Bitmap LoadFileIcon(const std::string& path, int size);

}  // namespace controls
