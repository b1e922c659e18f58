#pragma once

#include <optional>
#include <string>

// Why a load reads nothing from the existing file at `path`, or nullopt when it reads it:
// not a regular file (a folder named config.ini, a FIFO), unreadable, or over the size limit
// a load keeps to. With `dataFolder`, a link that leads out of that folder is never followed.
std::optional<std::string> UnreadableBecause(const std::string& path,
                                             const std::optional<std::string>& dataFolder);

// True when something (a file, a folder, a dangling link) is at `path`.
bool SomethingAt(const std::string& path);
