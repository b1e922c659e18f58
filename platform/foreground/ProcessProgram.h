#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

// The name a running process is matched by: the file name of its executable, or for a
// program run by Wine or Proton (whose executable is the Wine loader) the Windows executable
// named in its command line. `procRoot` is "/proc" except in tests. Nothing when the process
// is gone or tells nothing about itself.
std::optional<ForegroundProgram> ProgramOfProcess(int pid, const std::string& procRoot = "/proc");

// The file name of the first argument ending in ".exe" (any case) of a NUL-separated command
// line, split at both '/' and '\'; empty when there is none.
std::string WindowsExecutableOf(std::string_view commandLine);

// Up to `limit` bytes of a regular file (the files under /proc report no size); empty when it
// cannot be read.
std::string ReadProcFile(const std::string& path, size_t limit);

// The last component of a path written with '/' or '\' separators.
std::string_view FileNameOf(std::string_view path);

}  // namespace platform
