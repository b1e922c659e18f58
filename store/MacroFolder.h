#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ButtonInfo.h"
#include "model/Macro.h"
#include "store/MacroFile.h"
#include "store/StoreResult.h"

namespace store {

// The macros of one data folder, one file each, "<data folder>Macros/<name>.macro",
// and the list of their names that the macro page, the function chooser and
// their popups share. The list is rebuilt after every save and on demand, and
// may be stale in between. A name that cannot be a file name, or a file that
// is a link leading out of the data folder, reads as a file that cannot be opened.
class MacroFolder {
 public:
  // The list shows this many files at most; the rest are left out.
  static constexpr std::size_t kMaxListed = 61;

  // dataFolder ends with '/'.
  explicit MacroFolder(std::string dataFolder);

  std::string MacroPath(std::u16string_view name) const;

  // Writes the macro file (see WriteMacroFile), then rebuilds the list. A path
  // inside the macros folder must not lead out of the data folder; any other
  // path (an export) is written as given.
  StoreResult SaveMacro(const std::string& path, const model::MacroEventBlock& events, int count);

  // The macro page's load: name, Count (at most kMaxEvents) and the block.
  // False, with count 0 and no events, when the file cannot be opened.
  bool LoadMacro(std::u16string_view name, model::Macro& macro) const;

  // Assigning a macro to a key: the key's events, iconPath and macroName come
  // from the file, eventCount is the smaller of Count and the number of
  // non-empty events. Returns eventCount, or -1 with `record` untouched when
  // the file cannot be opened.
  int LoadMacroIntoRecord(std::u16string_view name, model::ButtonInfo& record) const;

  // Non-empty events among the first Count of the block; -1 when the file
  // cannot be opened.
  int CountMacroEvents(std::u16string_view name) const;

  // Refills the list from the files in the macros folder, in natural order
  // (NaturalLess), at most kMaxListed names. True when the folder could be
  // read to its end; a missing folder gives an empty list and false.
  bool RebuildMacroList();

  // The first name of a freshly rebuilt list, or empty when there is no macro.
  std::u16string FirstMacroName();

  // "Macro N" with the smallest N that no listed name takes (without regard to
  // case) and no file in the folder takes either, so that a new macro never
  // overwrites one the list leaves out.
  std::u16string NewMacroName() const;

  const std::vector<std::u16string>& MacroNames() const { return m_names; }

 private:
  std::optional<MacroFileContent> ReadNamed(std::u16string_view name) const;

  std::string m_dataFolder;
  std::vector<std::u16string> m_names;
};

}  // namespace store
