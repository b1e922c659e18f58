#pragma once

#include <string>

namespace platform {

enum class StartOutcome {
  kStarted,         // an executable file, started directly
  kHandedToOpener,  // any other file, given to the desktop's opener (xdg-open)
  kNotFound,        // nothing at the path, or not a file
  kFailed,          // the process could not be created
};

// Starts the program a stored path names, the way a desktop's "open" does, but with no shell
// anywhere: an executable regular file runs with no arguments, any other existing file is the
// single argument of xdg-open, so no character of the path can become a command. The child is
// detached (it is never a zombie of the caller) and inherits only stdin from /dev/null and the
// caller's stdout and stderr: sockets, device nodes and lock files stay closed in it.
StartOutcome StartProgram(const std::string& path);

const char* DescribeStartOutcome(StartOutcome outcome);

}  // namespace platform
