/*
 * Implements "foreground": opens a foreground source under the client name "companion" and reads
 * which program is in front. It prints the backend name, that program, its match name and any
 * limitations. Follow(true) comes before Current and Follow(false) at the end; the exit code is 1
 * only when the backend is named "none".
 */
#include <unistd.h>

#include <cstdio>

#include "platform/Text.h"
#include "platform/foreground/OpenForegroundSource.h"
#include "tools/companion/Command.h"

namespace companion {

extern const Command kForegroundCommand;

namespace {

// The program file of a process, for the reader to recognise it; empty when unreadable.
std::string ExecutableOf(int pid) {
  char path[4096];
  // readlink adds no NUL, so the returned length is used. A result that fills the whole buffer may
  // be cut short and is treated as unreadable.
  const ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof path);
  return n > 0 && static_cast<size_t>(n) < sizeof path ? std::string(path, static_cast<size_t>(n))
                                                       : std::string();
}

int Run(const Arguments& arguments) {
  if (!arguments.empty()) return UsageError(kForegroundCommand, "no arguments expected");
  // Asked as the service asks, under a name of its own so the two never disturb each other.
  auto source = platform::OpenForegroundSource({.clientName = "companion"});
  source->Follow(true);
  const auto program = source->Current();
  const std::string limitations = source->Limitations();
  std::printf("backend:     %.*s\n", static_cast<int>(source->Name().size()),
              source->Name().data());
  if (!program) {
    std::printf("program:     none in front\n");
  } else if (program->pid > 0) {
    std::printf("program:     process %d %s\n", program->pid, ExecutableOf(program->pid).c_str());
  } else {
    std::printf("program:     named by the desktop, without a process\n");
  }
  if (program) {
    std::printf("match name:  %s\n", platform::Utf16ToUtf8(program->matchName).c_str());
  }
  if (!limitations.empty()) {
    // Backend "none" gets the label "unsupported:"; every other backend gets "limits:" padded to
    // line up with the other labels.
    std::printf("%s %s\n",
                source->Name() == "none" ? "unsupported:" : "limits:     ", limitations.c_str());
  }
  source->Follow(false);
  return source->Name() == "none" ? kExitFailed : kExitOk;
}

}  // namespace

extern const Command kForegroundCommand{
    "foreground", "",
    "show how the game auto-switch learns the program in front on this desktop, that program, "
    "and the name the linked programs are compared with (exit 1 where the desktop cannot tell)",
    Run};

}  // namespace companion
