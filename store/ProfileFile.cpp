/*
 * Moves a ProfileBlock to and from a profile INI file in the data folder's profiles folder or in a
 * folder the caller gives. Each load and save first checks the name through CheckProfilePath, and
 * checks containment only for the default folder. Values travel as one key per link path, one
 * struct-text key per ProfileRecord and a decimal RepotRate. A record whose key is missing or
 * damaged keeps its earlier bytes, so the result depends on the reset done before loading.
 */
#include "store/ProfileFile.h"

#include <cstring>

#include "model/FixedText.h"
#include "platform/Text.h"
#include "protocol/DataFolder.h"
#include "store/FolderContainment.h"
#include "store/IniFile.h"
#include "store/ProfileName.h"
#include "store/ProfileRecords.h"

namespace store {

namespace {

// The reset is each performance value's repair value.
PerformanceInfo ResetPerformance() {
  PerformanceInfo performance{};
  // The pointer-to-member picks the byte that each PerformanceValue entry names, so that table
  // alone decides the reset values.
  for (const PerformanceValue& value : PerformanceValues())
    performance.*value.field = value.resetValue;
  return performance;
}

StoreResult CheckProfilePath(const std::string& dataFolder, std::u16string_view name,
                             const std::string& folder, std::string& path) {
  if (const auto problem = ProfileNameProblem(name)) return {StoreStatus::kBadName, *problem};
  path = ProfilePath(dataFolder, name, folder);
  // Only the default profiles folder is held inside the data folder; a folder given by the caller
  // is used as given.
  if (folder.empty() && !LiesInsideFolder(dataFolder, path))
    return {StoreStatus::kOutsideFolder,
            "The profile file \"" + path + "\" leads out of the data folder."};
  return StoreResult::Ok();
}

StoreResult WriteFailure(const IniFile& file) {
  return {StoreStatus::kWriteFailed,
          "The profile file \"" + file.Path() + "\" could not be written: " + file.LastError()};
}

// A slot outside 0..3, such as -1 or 4, takes slot 0's lighting defaults.
int ClampSlot(int slot) { return slot >= 0 && slot <= 3 ? slot : 0; }

void ResetExceptLighting(ProfileBlock& block) {
  // Clearing first gives every byte, padding included, a defined value before the block is copied
  // or compared whole.
  std::memset(&block, 0, sizeof block);
  block.repotRate = kResetRepotRate;
  block.performanceInfo = ResetPerformance();
}

}  // namespace

std::string ProfilesFolder(const std::string& dataFolder) {
  return dataFolder + std::string(protocol::kProfilesFolderName);
}

std::string ProfilePath(const std::string& dataFolder, std::u16string_view name,
                        const std::string& folder) {
  std::string base = folder.empty() ? ProfilesFolder(dataFolder) : folder;
  // Example: folder "/x" and name "A" give "/x/A.ini"; a folder that already ends in '/' gets no
  // second one.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + platform::Utf16ToUtf8(name) + ".ini";
}

void ResetProfile(ProfileBlock& block) {
  ResetExceptLighting(block);
  model::ResetLightInfo(block.lightInfo, 0, model::LightDefaultsFrom::Service);
}

void ResetProfileForSlot(ProfileBlock& block, int slot) {
  ResetExceptLighting(block);
  model::ResetLightInfo(block.lightInfo, ClampSlot(slot), model::LightDefaultsFrom::SlotRow);
}

StoreResult LoadProfile(ProfileBlock& block, const std::string& dataFolder,
                        std::u16string_view name, const std::string& folder) {
  std::string path;
  if (StoreResult checked = CheckProfilePath(dataFolder, name, folder, path); !checked)
    return checked;
  IniFile file(path);
  // The content just written is the content to read, so the file is read once.
  IniDocument doc;
  bool edited = false;
  StoreResult result;
  // The edit stores ProfileName, which creates the file when it is missing, and the edited content
  // comes back in doc.
  const bool written = file.Update(
      [&](IniDocument& current) {
        edited = true;
        return current.WriteString(kProfileSection, kProfileNameKey, name);
      },
      &doc);
  if (!written) result = WriteFailure(file);
  // The edit does not run only when Update failed before reaching it, and only then is the file
  // read again; a missing or unreadable file gives an empty document.
  if (!edited) doc = file.Load();

  ReadProfileDocument(doc, block);
  return result;
}

void ReadProfileDocument(const IniDocument& doc, ProfileBlock& block) {
  for (int i = 0; i < kLinkExeCount; ++i)
    model::SetFixedText(block.linkExe[i], doc.ReadString(kProfileSection, LinkExeKey(i), u""));
  for (const ProfileRecord& record : ProfileRecords())
    doc.ReadStruct(kProfileSection, record.key, record.In(block), record.size);
  // An absent or empty RepotRate gives kResetRepotRate; values out of range are left for
  // RepairProfile.
  block.repotRate = doc.ReadInt(kProfileSection, kRepotRateKey, kResetRepotRate);
}

StoreResult WriteProfileName(const std::string& dataFolder, std::u16string_view name) {
  std::string path;
  if (StoreResult checked = CheckProfilePath(dataFolder, name, {}, path); !checked) return checked;
  IniFile file(path);
  return file.WriteString(kProfileSection, kProfileNameKey, name) ? StoreResult::Ok()
                                                                  : WriteFailure(file);
}

StoreResult SaveProfile(const ProfileBlock& block, const std::string& dataFolder,
                        std::u16string_view name, const std::string& folder) {
  std::string path;
  if (StoreResult checked = CheckProfilePath(dataFolder, name, folder, path); !checked)
    return checked;
  IniFile file(path);
  std::string refused;
  // The edit always returns true, so refused values are skipped while the rest are still
  // committed, and each refused key is added to `refused`, separated by commas.
  const bool written = file.Update([&](IniDocument& doc) {
    auto note = [&](std::u16string_view key, bool stored) {
      if (!stored) refused += (refused.empty() ? "" : ", ") + platform::Utf16ToUtf8(key);
    };
    note(kProfileNameKey, doc.WriteString(kProfileSection, kProfileNameKey, name));
    for (int i = 0; i < kLinkExeCount; ++i) {
      const std::u16string key = LinkExeKey(i);
      note(key, doc.WriteString(kProfileSection, key, model::FixedText(block.linkExe[i])));
    }
    for (const ProfileRecord& record : ProfileRecords())
      note(record.key, doc.WriteStruct(kProfileSection, record.key, record.In(block), record.size));
    note(kRepotRateKey, doc.WriteInt(kProfileSection, kRepotRateKey, block.repotRate));
    return true;
  });
  if (!written) return WriteFailure(file);
  if (!refused.empty())
    return {StoreStatus::kWriteFailed,
            "These values cannot be stored on one line and were left as they were: " + refused};
  return StoreResult::Ok();
}

void RepairProfile(ProfileBlock& block, int slot, model::LightDefaultsFrom from) {
  // The performance bytes are unsigned and are checked only against an upper bound, while
  // repotRate is signed and is checked at both ends.
  if (block.repotRate < 0 || block.repotRate > kLastRepotRate) block.repotRate = kResetRepotRate;
  for (const PerformanceValue& value : PerformanceValues()) {
    std::uint8_t& byte = block.performanceInfo.*value.field;
    if (byte > value.last) byte = value.resetValue;
  }
  model::RepairLightInfo(block.lightInfo, ClampSlot(slot), from);
}

}  // namespace store
