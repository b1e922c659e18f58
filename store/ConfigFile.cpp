/*
 * Reads and writes config.ini. LoadConfig reads the Setting values and the four mode slots in one
 * IniFile update, writing a list entry for each slot whose mode record is missing, and then
 * creates that slot's profile file. SaveConfig rewrites only the ConfigSettings keys, and
 * WritePlug and WriteFirmwareVersion each change one key. ResetConfig and RepairConfig change only
 * the record in memory, using the ConfigSettings table's reset values and ranges.
 */
#include "store/ConfigFile.h"

#include <cstring>
#include <vector>

#include "model/FixedText.h"
#include "model/LightInfoRules.h"
#include "platform/DecimalText.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"

namespace store {

namespace {

constexpr std::u16string_view kProfileData = u"ProfileData";

std::u16string EntrySection(int position) {
  // List entries are numbered by position from 0: position 2 is "MyXlistIconInfo2".
  return u"MyXlistIconInfo" + platform::DecimalText(position);
}

// Values are kept in fields narrower than the int they are read as; they are
// cut to the field's width as they are stored.
void ReadSettings(const IniDocument& doc, ConfigRecord& record) {
  // Plug is not in the ConfigSettings table and reads as 0 when missing; the cast keeps the low 8
  // bits, so a stored 300 becomes 44.
  record.plug = static_cast<std::uint8_t>(doc.ReadInt(kSettingSection, kPlugKey, 0));
  for (const ConfigSetting& setting : ConfigSettings())
    setting.set(record, doc.ReadInt(kSettingSection, setting.key, setting.missingValue));
}

// Reads the four slots; a slot without its mode record gets its current entry
// written as list position `slot` and is listed in `created`.
void ReadSlots(IniDocument& doc, ConfigRecord& record, std::vector<int>& created) {
  // A missing count (read as -1) or one below the minimum is raised to the minimum.
  if (doc.ReadInt(kListNumberSection, kTotalListNumberKey, -1) < kMinimumListNumber)
    doc.WriteInt(kListNumberSection, kTotalListNumberKey, kMinimumListNumber);
  for (int s = 0; s < kSlotCount; ++s) {
    tagPROFILE_ICONINFO& slot = record.slots[s];
    const int position = doc.ReadInt(ModeSection(s), kProfileData, -1);
    // A missing slot is written from what the record's slot already holds, so the caller must fill
    // it first (ResetConfig does).
    if (position == -1) {
      const std::u16string entry = EntrySection(s);
      doc.WriteInt(ModeSection(s), kProfileData, s);
      doc.WriteInt(entry, u"ProfileID", s);
      doc.WriteString(entry, u"ProfileName", model::FixedText(slot.profileName));
      doc.WriteString(entry, u"ProfileIconName", model::FixedText(slot.profileIconName));
      doc.WriteInt(entry, u"ProfileColor", static_cast<int>(slot.profileColor));
      created.push_back(s);
      continue;
    }
    const std::u16string entry = EntrySection(position);
    // The slot is zeroed first, so text shorter than before leaves nothing behind; the id comes
    // from the list position, not from the entry's ProfileID key.
    std::memset(&slot, 0, sizeof slot);
    slot.profileId = position;
    model::SetFixedText(slot.profileName, doc.ReadString(entry, u"ProfileName", u""));
    model::SetFixedText(slot.profileIconName, doc.ReadString(entry, u"ProfileIconName", u""));
    slot.profileColor = static_cast<std::uint32_t>(doc.ReadInt(entry, u"ProfileColor", 0));
  }
}

StoreResult WriteFailure(const IniFile& file) {
  return {StoreStatus::kWriteFailed, "The configuration file \"" + file.Path() +
                                         "\" could not be written: " + file.LastError()};
}

}  // namespace

std::string ConfigPath(const std::string& dataFolder) { return dataFolder + "config.ini"; }

// Slots count from 1 in section names: slot 0 is "Mode_1".
std::u16string ModeSection(int slot) { return u"Mode_" + platform::DecimalText(slot + 1); }

tagPROFILE_ICONINFO DefaultSlotEntry(int slot) {
  tagPROFILE_ICONINFO entry{};
  entry.profileId = slot;
  model::SetFixedText(entry.profileName, u"Profile " + platform::DecimalText(slot + 1));
  entry.profileColor = kDefaultProfileColor;
  return entry;
}

void ResetConfig(ConfigRecord& record) {
  std::memset(&record, 0, sizeof record);
  for (int s = 0; s < kSlotCount; ++s) record.slots[s] = DefaultSlotEntry(s);
  for (const ConfigSetting& setting : ConfigSettings()) setting.set(record, setting.resetValue);
  ResetProfile(record.current);
}

StoreResult LoadConfig(ConfigRecord& record, const std::string& dataFolder) {
  IniFile file(ConfigPath(dataFolder));
  std::vector<int> created;
  bool read = false;
  // Later slots read what earlier slots wrote, so reads and writes share one
  // document, committed in one rewrite.
  auto readAll = [&](IniDocument& doc) {
    read = true;
    ReadConfigDocument(doc, record, created);
    return true;
  };
  StoreResult result;
  // When the update fails after reading, the record is already filled; otherwise the file is
  // loaded and read without saving, so reading always completes while the writes stay in memory
  // only.
  if (!file.Update(readAll)) {
    result = WriteFailure(file);
    if (!read) {
      IniDocument doc = file.Load();
      readAll(doc);
    }
  }
  // Profile files are created even after a failed config write; the first failure is kept, and
  // later ones never replace it.
  for (int s : created) {
    const StoreResult profile =
        WriteProfileName(dataFolder, model::FixedText(record.slots[s].profileName));
    if (!profile && result) result = profile;
  }
  return result;
}

void ReadConfigDocument(IniDocument& doc, ConfigRecord& record, std::vector<int>& created) {
  // Cleared so that repeated calls do not pile up slots.
  created.clear();
  ReadSettings(doc, record);
  ReadSlots(doc, record, created);
}

void RepairConfig(ConfigRecord& record) {
  for (const ConfigSetting& setting : ConfigSettings()) {
    // Settings left to their readers (Profile) are never reset here, even when out of range.
    if (!setting.leftToReaders && !setting.Valid(setting.get(record)))
      setting.set(record, setting.resetValue);
  }
  // An out-of-range Profile takes slot 0's lighting defaults.
  const int slot = record.profile < kSlotCount ? record.profile : 0;
  model::RepairLightSettings(record.current.lightInfo, slot, model::LightDefaultsFrom::SlotRow);
}

StoreResult SaveConfig(const ConfigRecord& record, const std::string& dataFolder) {
  IniFile file(ConfigPath(dataFolder));
  // One rewrite writes every setting in table order; returning true commits it.
  const bool written = file.Update([&](IniDocument& doc) {
    for (const ConfigSetting& setting : ConfigSettings())
      doc.WriteInt(kSettingSection, setting.key, setting.get(record));
    return true;
  });
  return written ? StoreResult::Ok() : WriteFailure(file);
}

StoreResult WritePlug(const std::string& dataFolder, int plug) {
  IniFile file(ConfigPath(dataFolder));
  // Only this key changes; the rest of the file is left as it is.
  return file.WriteInt(kSettingSection, kPlugKey, plug) ? StoreResult::Ok() : WriteFailure(file);
}

StoreResult WriteFirmwareVersion(const std::string& dataFolder, std::u16string_view version) {
  IniFile file(ConfigPath(dataFolder));
  return file.WriteString(kSettingSection, kFirmwareVersionKey, version) ? StoreResult::Ok()
                                                                         : WriteFailure(file);
}

}  // namespace store
