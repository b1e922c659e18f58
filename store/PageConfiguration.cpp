/*
 * Builds a ConfigRecord for the settings pages from config.ini and the current slot's profile
 * file. Switching slots resets, reads and then repairs the current profile, in that order.
 */
#include "store/PageConfiguration.h"

#include <cstring>

#include "model/FixedText.h"
#include "model/LightDefaults.h"
#include "store/ConfigFile.h"
#include "store/ProfileFile.h"

namespace store {

std::uint32_t PageProfileColor(int slot) { return model::DefaultColor(slot); }

StoreResult LoadPageConfiguration(ConfigRecord& record, const std::string& dataFolder) {
  std::memset(&record, 0, sizeof record);
  for (int s = 0; s < kSlotCount; ++s) {
    record.slots[s] = DefaultSlotEntry(s);
    record.slots[s].profileColor = PageProfileColor(s);
  }
  StoreResult result = LoadConfig(record, dataFolder);
  RepairConfig(record);
  // Checked after RepairConfig, so the slots array below is indexed only within bounds.
  if (record.profile >= kSlotCount) record.profile = 0;
  const StoreResult profile = LoadProfile(
      record.current, dataFolder, model::FixedText(record.slots[record.profile].profileName));
  // A config failure is reported ahead of the profile's own result, but the profile is read in
  // either case.
  return result ? profile : result;
}

StoreResult SelectPageProfile(ConfigRecord& record, int slot, const std::string& dataFolder) {
  if (slot < 0 || slot >= kSlotCount)
    return {StoreStatus::kBadSlot, "There is no mode slot " + std::to_string(slot) + "."};
  record.profile = static_cast<std::uint8_t>(slot);
  ResetProfileForSlot(record.current, slot);
  const StoreResult result =
      LoadProfile(record.current, dataFolder, model::FixedText(record.slots[slot].profileName));
  // Repair runs whether or not the read succeeded, bringing whatever the file supplied into range
  // with this slot's lighting defaults.
  RepairProfile(record.current, slot, model::LightDefaultsFrom::SlotRow);
  return result;
}

}  // namespace store
