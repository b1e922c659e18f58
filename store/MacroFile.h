#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Macro.h"
#include "store/IniDocument.h"
#include "store/StoreResult.h"

namespace store {

// A macro file: one section "Setting" with MacroFilePath (the file's own path,
// written but never read), Count (decimal) and MacroSetting_0 (the whole event
// block as struct text with its checksum). MacroIconPath is read when present;
// ReaptTimes is left to whoever wrote it.

struct MacroFileContent {
  int count = 0;                    // Count brought into 0..kMaxEvents
  model::MacroEventBlock events{};  // all zero when the block is missing or damaged
  std::u16string iconPath;          // MacroIconPath, empty when absent
};

// nullopt when the file cannot be opened and read.
std::optional<MacroFileContent> ReadMacroFile(const std::string& path);
// The same reading of a macro file's content.
MacroFileContent ReadMacroDocument(const IniDocument& doc);

// Writes MacroFilePath, Count and MacroSetting_0, in this order, in one rewrite
// of the file (created with the byte-order mark when missing); every other
// value in the file stays. `count` is brought into 0..kMaxEvents.
StoreResult WriteMacroFile(const std::string& path, const model::MacroEventBlock& events,
                           int count);

// A macro's name is also its file name, "<name>.macro": the reasons a profile
// name is refused (a sentence for the user), or nullopt when it can be one.
std::optional<std::string> MacroNameProblem(std::u16string_view name);

}  // namespace store
