/*
 * Defines the table of Setting keys that ConfigFile loads, saves, resets and repairs. Each entry
 * pairs an ini key and a label with a kind, the numbers for a missing value, the range and the
 * reset, an optional note, and a getter and setter built from a pointer to the record's field.
 */
#include "store/ConfigSettings.h"

#include <type_traits>

namespace store {

namespace {

// One instantiation per field pointer, so each table entry holds a plain function; the getter
// widens the field to int.
template <auto Field>
int Get(const ConfigRecord& record) {
  return static_cast<int>(record.*Field);
}

template <auto Field>
void Set(ConfigRecord& record, int value) {
  using FieldType = std::remove_reference_t<decltype(record.*Field)>;
  // The value is narrowed to the field's own type: for the 8-bit profile field, 257 is stored as
  // 1.
  record.*Field = static_cast<FieldType>(value);
}

// Profile's range, 0..3, covers the four mode slots.
constexpr int kLastSlot = kSlotCount - 1;

constexpr ConfigSetting kSettings[] = {
    {u"Profile", "Current mode slot", SettingKind::kNumber, 0, 0, kLastSlot, 0,
     "the service keeps its slot, the pages use slot 0", Get<&ConfigRecord::profile>,
     Set<&ConfigRecord::profile>},
    {u"KeyMode", "Key mode", SettingKind::kNumber, 0, 0, 1, 0, nullptr, Get<&ConfigRecord::keyMode>,
     Set<&ConfigRecord::keyMode>},
    {u"PollingRate", "Polling rate", SettingKind::kNumber, 3, 0, 3, 3, nullptr,
     Get<&ConfigRecord::pollingRate>, Set<&ConfigRecord::pollingRate>},
    {u"Language", "Language", SettingKind::kLetterCode, 0, kFirstLanguage, kLastLanguage,
     kFirstLanguage, nullptr, Get<&ConfigRecord::language>, Set<&ConfigRecord::language>},
    {u"OSD_Color", "On-screen display colour", SettingKind::kNumber, 0, 0, 2, 0, nullptr,
     Get<&ConfigRecord::osdColor>, Set<&ConfigRecord::osdColor>},
    {u"OSD_Profile", "On-screen display on profile change", SettingKind::kOnOff, 1, 0, 1, 1,
     nullptr, Get<&ConfigRecord::osdProfile>, Set<&ConfigRecord::osdProfile>},
    {u"OSD_Effect", "On-screen display on effect change", SettingKind::kOnOff, 1, 0, 1, 1, nullptr,
     Get<&ConfigRecord::osdEffect>, Set<&ConfigRecord::osdEffect>},
    {u"UI_Autorun", "Autorun option", SettingKind::kOnOff, 1, 0, 1, 1, nullptr,
     Get<&ConfigRecord::autorun>, Set<&ConfigRecord::autorun>},
    {u"SyncMode", "Announce profile changes", SettingKind::kOnOff, 0, 0, 1, 0, nullptr,
     Get<&ConfigRecord::syncMode>, Set<&ConfigRecord::syncMode>},
    {u"Sleep", "Keyboard sleep", SettingKind::kSleepLevel, 4, 0, 4, 4, nullptr,
     Get<&ConfigRecord::sleep>, Set<&ConfigRecord::sleep>},
};

}  // namespace

// The table's order is the order in which SaveConfig writes the keys.
std::span<const ConfigSetting> ConfigSettings() { return kSettings; }

}  // namespace store
