/*
 * Keeps, for each profile slot, the program paths linked in that profile's file. It finds the slot
 * linked to a program by comparing file names, ignoring case.
 */
#include "service/LinkTables.h"

#include "model/FixedText.h"
#include "platform/Text.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "store/ProfileName.h"
#include "store/ProfileRecords.h"

namespace service {

// C:\Games\run.exe and C:run.exe both give run.exe; a path with no separator is returned whole.
std::u16string_view FileNameOf(std::u16string_view path) {
  // Drive and folder end at the last separator of either kind, or at a drive's colon.
  const std::size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

void LinkTables::Clear() {
  for (auto& slot : m_paths) {
    for (auto& entry : slot) model::SetFixedText(entry, u"");
  }
}

void LinkTables::Load(const std::string& dataFolder,
                      const store::tagPROFILE_ICONINFO (&slots)[store::kSlotCount]) {
  // Cleared first, so slots skipped below end with empty entries rather than the previous load's.
  Clear();
  for (int slot = 0; slot < store::kSlotCount; ++slot) {
    const std::u16string_view name = model::FixedText(slots[slot].profileName);
    // A name that cannot be a file name has no file to read links from.
    if (store::ProfileNameProblem(name)) continue;
    const store::IniDocument doc = store::IniFile(store::ProfilePath(dataFolder, name)).Load();
    for (int entry = 0; entry < store::kLinkExeCount; ++entry) {
      Set(slot, entry, doc.ReadString(store::kProfileSection, store::LinkExeKey(entry), u""));
    }
  }
}

void LinkTables::Set(int slot, int entry, std::u16string_view path) {
  // slot and entry are not checked; callers keep them below kSlotCount and kLinkExeCount.
  model::SetFixedText(m_paths[slot][entry], path);
}

std::u16string_view LinkTables::Path(int slot, int entry) const {
  return model::FixedText(m_paths[slot][entry]);
}

std::optional<int> LinkTables::SlotOf(std::u16string_view program) const {
  for (int slot = 0; slot < store::kSlotCount; ++slot) {
    for (int entry = 0; entry < store::kLinkExeCount; ++entry) {
      const std::u16string_view linked = FileNameOf(Path(slot, entry));
      // Empty entries never match, and the first slot in order wins when several link the same
      // program.
      if (!linked.empty() && platform::EqualsNoCase(linked, program)) return slot;
    }
  }
  return std::nullopt;
}

}  // namespace service
