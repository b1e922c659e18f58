#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of a file dialog's list of types: the name people read ("Profiles (*.ini)") and
// the extensions it shows, without the dot ("ini"); no extensions shows every file. Names
// match their extension without regard to ASCII case, as the system's files were named on a
// file system that ignores it.
struct FileTypeFilter {
  std::u16string name;
  std::vector<std::string> extensions;

  bool Matches(std::string_view fileName) const;
  // The shell pattern of one extension that ignores case, for choosers that match
  // patterns: "ini" gives "*.[iI][nN][iI]".
  static std::string CaseFreePattern(std::string_view extension);
};

}  // namespace platform
