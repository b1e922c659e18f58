/*
 * Implements "status", which prints a read-only report. It covers whether the service and tray
 * windows exist, the keyboard presence and firmware recorded in config.ini, the current mode slot
 * with its profile name, the data folder and the registry key. The config is parsed from a scratch
 * copy of the loaded document, so nothing is written back. The full report is printed whether or
 * not the service runs.
 */
#include <cstdio>
#include <memory>

#include "model/FixedText.h"
#include "platform/Text.h"
#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"
#include "protocol/WindowTitles.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kStatusCommand;

namespace {

int Run(const Arguments& arguments) {
  if (!arguments.empty()) return UsageError(kStatusCommand, "no arguments expected");
  const bool running = FindService() != 0;
  std::printf("service:     %s\n", running ? "running" : "not running");
  std::printf("tray:        %s\n",
              platform::FindTopLevelWindow(protocol::kTrayWindowTitle) ? "running" : "not running");
  const std::string dataFolder = DataFolder();
  const store::IniDocument doc = store::IniFile(store::ConfigPath(dataFolder)).Load();
  // Read as the service reads it, but without its first-run writes.
  auto record = std::make_unique<store::ConfigRecord>();
  store::ResetConfig(*record);
  // ReadConfigDocument gets a mutable copy, so `doc` stays as loaded for the direct reads of
  // presence and firmware below.
  store::IniDocument scratch = doc;
  std::vector<int> created;
  store::ReadConfigDocument(scratch, *record, created);
  // Presence comes from the raw document, not the record; a missing key reads as 0 and prints as
  // absent.
  const bool present = doc.ReadInt(store::kSettingSection, store::kPlugKey, 0) != 0;
  const std::string version = platform::Utf16ToUtf8(
      doc.ReadString(store::kSettingSection, store::kFirmwareVersionKey, u""));
  std::printf("keyboard:    %s\n", present ? "present" : "absent");
  // A blank or single-space version is treated as no version and is not printed.
  if (present && !version.empty() && version != " ")
    std::printf("firmware:    %s\n", version.c_str());
  const int slot = record->profile;
  // The profile index is used to index the slots only after this bound check; a stored value at or
  // past kSlotCount prints "(no such slot)" instead.
  if (slot < store::kSlotCount) {
    std::printf("mode slot:   %d \"%s\"\n", slot,
                platform::Utf16ToUtf8(model::FixedText(record->slots[slot].profileName)).c_str());
  } else {
    std::printf("mode slot:   %d (no such slot)\n", slot);
  }
  std::printf("data folder: %s\n", dataFolder.c_str());
  if (const auto key = platform::RegistryKey::Open(protocol::kRegistryKeyName)) {
    const auto plug = key->ReadNumber(protocol::kDevicePlugValue);
    std::printf("registry:    %s (DevicePlug %s)\n", key->Folder().c_str(),
                plug ? std::to_string(*plug).c_str() : "unset");
  } else {
    std::printf("registry:    no key at %s\n",
                platform::RegistryKey::FolderOf(protocol::kRegistryKeyName).c_str());
  }
  // Only the exit status tells a script that the service is absent.
  return running ? kExitOk : kExitNoService;
}

}  // namespace

extern const Command kStatusCommand{
    "status", "",
    "say whether the service runs, whether the keyboard is present, and the current mode slot "
    "(exit 3 when no service runs)",
    Run};

}  // namespace companion
