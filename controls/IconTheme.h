#pragma once

#include <string>
#include <vector>

namespace controls {

// The picture file of the first icon name found in the desktop's icon theme (then the
// "Adwaita" and "hicolor" themes, then the pixmaps folder) at the size nearest `size`,
// preferring larger ones; empty when none of the names has a PNG picture. The themes are
// looked for in $XDG_DATA_HOME/icons, ~/.icons and each $XDG_DATA_DIRS folder's icons.
std::string FindIconFile(const std::vector<std::string>& names, int size);

// The folders that hold icon themes, in the order they are searched.
std::vector<std::string> IconThemeFolders();

}  // namespace controls
