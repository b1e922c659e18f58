#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/FileTypeFilter.h"

namespace platform {

struct FolderEntry {
  std::string name;
  bool folder = false;
  std::uintmax_t size = 0;  // files only
};

struct FolderListing {
  bool ok = false;
  std::string error;  // why the folder could not be read
  std::vector<FolderEntry> entries;
};

// What a file dialog shows of a folder: its subfolders first, then the files the filter
// shows, each group by name without regard to case; names starting with a dot (hidden) are
// left out, and so are entries that are neither files nor folders (sockets, devices). A link
// is shown as what it points to.
FolderListing ListFolder(const std::string& folder, const FileTypeFilter& filter);

// The folder above `folder` ("/" stays "/").
std::string ParentFolder(const std::string& folder);
// `name` inside `folder`, or `name` itself when it is an absolute path.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace platform
