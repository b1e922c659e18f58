/*
 * Defines the "settings-saved" command: with no arguments it posts the settings-saved message to
 * the service window, and PostWithoutArguments reports usage errors and a missing service.
 */
#include "protocol/ServiceMessages.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kSettingsSavedCommand;

namespace {

int Run(const Arguments& arguments) {
  return PostWithoutArguments(kSettingsSavedCommand, arguments, protocol::kMsgSettingsSaved);
}

}  // namespace

extern const Command kSettingsSavedCommand{
    "settings-saved", "",
    "tell the service config.ini changed: it reloads and sends the sleep setting", Run};

}  // namespace companion
