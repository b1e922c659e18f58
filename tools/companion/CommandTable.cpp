/*
 * Holds the command list and the helpers the commands share for error output and number parsing.
 * Commands() returns a static table of the command objects defined in the command files, in the
 * order the usage lists them, and FindCommand searches it by exact name.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tools/companion/Command.h"

namespace companion {

extern const Command kApplyCommand;
extern const Command kSettingsSavedCommand;
extern const Command kProfileCommand;
extern const Command kPerformanceCommand;
extern const Command kSyncCommand;
extern const Command kFirmwareCommand;
extern const Command kReopenCommand;
extern const Command kStatusCommand;
extern const Command kWatchCommand;
extern const Command kForegroundCommand;

std::span<const Command* const> Commands() {
  static const Command* const kTable[] = {
      &kApplyCommand, &kSettingsSavedCommand, &kProfileCommand, &kPerformanceCommand,
      &kSyncCommand,  &kFirmwareCommand,      &kReopenCommand,  &kStatusCommand,
      &kWatchCommand, &kForegroundCommand,
  };
  return kTable;
}

// Linear search: the first command with that name wins, and nullptr means the name is unknown.
const Command* FindCommand(std::string_view name) {
  for (const Command* command : Commands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

int Fail(int code, const std::string& text) {
  std::fprintf(stderr, "pv37ctl: %s\n", text.c_str());
  return code;
}

int UsageError(const Command& command, const std::string& problem) {
  // %.*s with an explicit size is used because string_view text has no terminating NUL.
  std::fprintf(stderr, "pv37ctl: %s\nusage: pv37ctl %.*s %.*s\n", problem.c_str(),
               static_cast<int>(command.name.size()), command.name.data(),
               static_cast<int>(command.arguments.size()), command.arguments.data());
  return kExitUsage;
}

bool ParseNumber(const std::string& text, long low, long high, long& value) {
  // Needed because strtol reads "" as 0 with end already on the NUL, which would pass every check
  // below.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno only on overflow, so it is cleared first; "12x" fails because end stops at
  // 'x'.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

}  // namespace companion
