/*
 * Implements "profile": once a service is found, it loads the page configuration, sets its profile
 * slot and saves config.ini. It then posts kMsgSelectProfile with the slot as wParam and the
 * current effect as lParam.
 */
#include <memory>

#include "protocol/ServiceMessages.h"
#include "store/ConfigFile.h"
#include "store/PageConfiguration.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kProfileCommand;

namespace {

int Run(const Arguments& arguments) {
  long slot = 0;
  if (arguments.size() != 1 || !ParseNumber(arguments[0], 0, 3, slot)) {
    return UsageError(kProfileCommand, "a mode slot 0..3 is needed");
  }
  // Checked before anything is written, so with no service running config.ini stays untouched.
  if (!FindService()) return Fail(kExitNoService, "no service is running (start pv37-hid first)");
  // The service reloads config.ini while it switches, so the choice is saved first, as the
  // settings pages do.
  const std::string dataFolder = DataFolder();
  auto record = std::make_unique<store::ConfigRecord>();
  store::LoadPageConfiguration(*record, dataFolder);
  record->profile = static_cast<std::uint8_t>(slot);
  if (const store::StoreResult saved = store::SaveConfig(*record, dataFolder); !saved) {
    return Fail(kExitFailed, "config.ini cannot be written: " + saved.message);
  }
  // Reached only after the save succeeded, so a failed save posts nothing.
  return PostToService(protocol::kMsgSelectProfile, static_cast<platform::WParam>(slot),
                       record->current.lightInfo.effect);
}

}  // namespace

extern const Command kProfileCommand{
    "profile", "<slot 0..3>",
    "make a mode slot current, save it in config.ini and have the service apply its profile", Run};

}  // namespace companion
