/*
 * Defines the "reopen" command, which takes no arguments and posts the reopen-HID message to the
 * running service window through PostWithoutArguments.
 */
#include "protocol/ServiceMessages.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kReopenCommand;

namespace {

int Run(const Arguments& arguments) {
  return PostWithoutArguments(kReopenCommand, arguments, protocol::kMsgReopenHid);
}

}  // namespace

extern const Command kReopenCommand{
    "reopen", "", "make the service close and reopen its link to the keyboard", Run};

}  // namespace companion
