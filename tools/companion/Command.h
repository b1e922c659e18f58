#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

// Exit codes scripts can rely on.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,     // the request could not be carried out
  kExitUsage = 2,      // unknown command or bad arguments
  kExitNoService = 3,  // no service is running for this user
  kExitTimeout = 4,    // the service did not answer in time
};

using Arguments = std::vector<std::string>;

// One command of the companion; each lives in its own file and is listed in CommandTable.cpp.
struct Command {
  std::string_view name;
  std::string_view arguments;  // as shown in the usage, e.g. "[all|keys|lighting]"
  std::string_view summary;
  int (*run)(const Arguments& arguments);
};

std::span<const Command* const> Commands();
const Command* FindCommand(std::string_view name);

// Prints "pv37ctl: <text>" on stderr and returns `code`.
int Fail(int code, const std::string& text);
// The usage line of one command on stderr; returns kExitUsage.
int UsageError(const Command& command, const std::string& problem);

// A whole decimal number within [low, high]; false for anything else.
bool ParseNumber(const std::string& text, long low, long high, long& value);

}  // namespace companion
