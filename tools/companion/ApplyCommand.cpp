#include "protocol/ServiceMessages.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kApplyCommand;

namespace {

int Run(const Arguments& arguments) {
  if (arguments.size() > 1) return UsageError(kApplyCommand, "too many arguments");
  const std::string part = arguments.empty() ? "all" : arguments[0];
  platform::WParam wParam = 0;
  if (part == "all") {
    wParam = 0;
  } else if (part == "keys") {
    wParam = 1;
  } else if (part == "lighting") {
    wParam = 2;
  } else {
    return UsageError(kApplyCommand, "unknown part \"" + part + "\"");
  }
  return PostToService(protocol::kMsgApply, wParam, 0);
}

}  // namespace

extern const Command kApplyCommand{
    "apply", "[all|keys|lighting]",
    "push the saved profile to the keyboard: everything (the default), the keys or the lighting",
    Run};

}  // namespace companion
