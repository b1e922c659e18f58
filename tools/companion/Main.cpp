// pv37ctl: talks to the device service from the command line, the way the settings pages do.
#include <cstdio>
#include <cstring>

#include "tools/companion/Command.h"

namespace {

// Lists every command from the table with its arguments and summary, then the exit codes that
// ExitCode defines.
void PrintUsage(std::FILE* out) {
  std::fputs("usage: pv37ctl <command> [arguments]\n\ncommands:\n", out);
  for (const companion::Command* command : companion::Commands()) {
    std::fprintf(out, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command->name.size()),
                 command->name.data(), static_cast<int>(command->arguments.size()),
                 command->arguments.data(), static_cast<int>(command->summary.size()),
                 command->summary.data());
  }
  std::fputs(
      "\nexit codes: 0 done, 1 failed, 2 usage error, 3 no service running, 4 no answer in time\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  // With no command, usage goes to stderr with exit 2; an explicit help request below prints it to
  // stdout with exit 0.
  if (argc < 2) {
    PrintUsage(stderr);
    return companion::kExitUsage;
  }
  // Checked before the lookup, so a command named help or -h could never be reached.
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0 ||
      std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(stdout);
    return companion::kExitOk;
  }
  const companion::Command* command = companion::FindCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "pv37ctl: unknown command \"%s\" (see pv37ctl --help)\n", argv[1]);
    return companion::kExitUsage;
  }
  // The command gets only the words after its name: "pv37ctl apply --wait" passes {"--wait"}.
  companion::Arguments arguments(argv + 2, argv + argc);
  return command->run(arguments);
}
