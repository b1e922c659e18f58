/*
 * Implements "performance": checks a setting name and its value, then posts kMsgPerformance with
 * the setting as wParam and the value as lParam; nothing is written to disk.
 */
#include "protocol/ServiceMessages.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kPerformanceCommand;

namespace {

int Run(const Arguments& arguments) {
  if (arguments.size() != 2)
    return UsageError(kPerformanceCommand, "a setting and a value are needed");
  long value = 0;
  // polling-rate 2 posts wParam 0 and lParam 2; key-mode 1 posts wParam 1 and lParam 1.
  if (arguments[0] == "polling-rate") {
    if (!ParseNumber(arguments[1], 0, 3, value)) {
      return UsageError(kPerformanceCommand, "the polling rate is 0..3");
    }
    return PostToService(protocol::kMsgPerformance, 0, value);
  }
  if (arguments[0] == "key-mode") {
    if (!ParseNumber(arguments[1], 0, 1, value)) {
      return UsageError(kPerformanceCommand, "the key mode is 0 or 1");
    }
    return PostToService(protocol::kMsgPerformance, 1, value);
  }
  return UsageError(kPerformanceCommand, "unknown setting \"" + arguments[0] + "\"");
}

}  // namespace

extern const Command kPerformanceCommand{
    "performance", "polling-rate <0..3> | key-mode <0..1>",
    "change the polling rate or the key mode in the service's memory (nothing is saved)", Run};

}  // namespace companion
