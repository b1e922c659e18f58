#include "protocol/ServiceMessages.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kSettingsSavedCommand;

namespace {

int Run(const Arguments& arguments) {
  if (!arguments.empty()) return UsageError(kSettingsSavedCommand, "no arguments expected");
  return PostToService(protocol::kMsgSettingsSaved, 0, 0);
}

}  // namespace

extern const Command kSettingsSavedCommand{
    "settings-saved", "",
    "tell the service config.ini changed: it reloads and sends the sleep setting", Run};

}  // namespace companion
