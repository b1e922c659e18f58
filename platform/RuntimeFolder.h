#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// The per-user runtime folder shared by this user's processes:
// "$XDG_RUNTIME_DIR/Tolvane PV37/" (ends with '/'), or, when XDG_RUNTIME_DIR is unset,
// "Tolvane PV37 runtime on <host>/" in the user's cache folder ($XDG_CACHE_HOME or
// ~/.cache), which no other user can create first. Created with mode 0700 (again after it
// was removed). Empty, with the reason on stderr, when the folder is not owned by the user,
// is open to others, or is too long a path for the sockets in it.
std::string RuntimeFolder();

struct RuntimeFolderResult {
  std::string path;   // empty on failure
  std::string error;  // empty on success
};

// The same check, returning the error text instead of printing it; `userId` is the
// owner the folder must have (tests pass another uid to see a foreign folder refused).
RuntimeFolderResult CheckRuntimeFolder(uid_t userId);

}  // namespace platform
