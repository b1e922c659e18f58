/*
 * Fills in the desktop seams: starting programs and the repeat delay go to platform calls, and
 * every other member keeps its default.
 */
#include "service/ServiceSeams.h"

#include "platform/desktop/ProgramStarter.h"
#include "platform/desktop/RepeatDelay.h"

namespace service {

ServiceSeams DesktopSeams() {
  ServiceSeams seams;
  seams.startProgram = [](const std::string& path) { platform::StartProgram(path); };
  seams.setRepeatDelay = [](int level) { platform::SetKeyboardRepeatDelay(level); };
  return seams;
}

}  // namespace service
