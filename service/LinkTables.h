#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/ConfigRecord.h"
#include "store/ProfileBlock.h"

namespace service {

// The programs linked to each mode slot's profile (its LinkExe0..4), which the game
// auto-switch compares with the program in the foreground.
class LinkTables {
 public:
  // Reads GROUP / LinkExe0..4 of each slot's profile file; nothing else of those files.
  void Load(const std::string& dataFolder,
            const store::tagPROFILE_ICONINFO (&slots)[store::kSlotCount]);
  void Clear();

  // The first slot, then the first entry, whose file name and extension equal `program`
  // without regard to case; stored paths may use '\' or '/' and any folder or drive.
  std::optional<int> SlotOf(std::u16string_view program) const;

  void Set(int slot, int entry, std::u16string_view path);
  std::u16string_view Path(int slot, int entry) const;

 private:
  char16_t m_paths[store::kSlotCount][store::kLinkExeCount][model::kPathUnits] = {};
};

// The file name and extension of a stored program path ("D:\Games\FOO.EXE" -> "FOO.EXE").
std::u16string_view FileNameOf(std::u16string_view path);

}  // namespace service
