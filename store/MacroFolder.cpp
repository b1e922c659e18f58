/*
 * Keeps the macros of one data folder as files under its Macros folder, together with a cached,
 * naturally sorted list of their names. Reads go through ReadNamed, which refuses bad names and
 * paths leading out of the data folder before calling ReadMacroFile. SaveMacro writes through
 * WriteMacroFile and then rebuilds the list, and RebuildMacroList is the only code here that fills
 * m_names. NewMacroName relies on that list but also checks the disk, so files the list leaves out
 * are not overwritten.
 */
#include "store/MacroFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/FixedText.h"
#include "platform/DebugOutput.h"
#include "platform/DecimalText.h"
#include "platform/Text.h"
#include "store/FolderContainment.h"
#include "store/NaturalOrder.h"

namespace store {

namespace {

constexpr std::string_view kMacrosFolder = "Macros/";
constexpr std::string_view kExtension = ".macro";

// The name a macro file lists under: its file name with every ".macro" taken
// out, so "a.macro.macro" lists as "a".
std::string ListedName(std::string fileName) {
  // The search resumes where the erase happened, so "a.macro.macro" becomes "a.macro" and then
  // "a".
  for (std::size_t at = fileName.find(kExtension); at != std::string::npos;
       at = fileName.find(kExtension, at))
    fileName.erase(at, kExtension.size());
  return fileName;
}

// Names that the list could show but no macro operation could reach again:
// refused names, and file names that are not UTF-8 and so do not survive the
// trip through UTF-16.
bool IsReachable(const std::string& name, const std::u16string& wide) {
  // A name that changes in the UTF-8 to UTF-16 to UTF-8 round trip would open a different path
  // from the file that was listed.
  return platform::Utf16ToUtf8(wide) == name && !MacroNameProblem(wide);
}

}  // namespace

MacroFolder::MacroFolder(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

std::string MacroFolder::MacroPath(std::u16string_view name) const {
  return m_dataFolder + std::string(kMacrosFolder) + platform::Utf16ToUtf8(name) +
         std::string(kExtension);
}

StoreResult MacroFolder::SaveMacro(const std::string& path, const model::MacroEventBlock& events,
                                   int count) {
  const std::string macrosFolder = m_dataFolder + std::string(kMacrosFolder);
  if (path.starts_with(macrosFolder) && !LiesInsideFolder(m_dataFolder, path))
    return {StoreStatus::kOutsideFolder,
            "The macro file \"" + path + "\" leads out of the data folder."};
  StoreResult result = WriteMacroFile(path, events, count);
  // The list is rebuilt whether or not the write succeeded.
  RebuildMacroList();
  return result;
}

std::optional<MacroFileContent> MacroFolder::ReadNamed(std::u16string_view name) const {
  if (MacroNameProblem(name)) return std::nullopt;
  const std::string path = MacroPath(name);
  if (!LiesInsideFolder(m_dataFolder, path)) return std::nullopt;
  return ReadMacroFile(path);
}

bool MacroFolder::LoadMacro(std::u16string_view name, model::Macro& macro) const {
  const auto content = ReadNamed(name);
  macro.name = name;
  macro.eventCount = content ? content->count : 0;
  // On failure the macro still takes the name, with count 0 and a zeroed block.
  macro.events = content ? content->events : model::MacroEventBlock{};
  return content.has_value();
}

int MacroFolder::LoadMacroIntoRecord(std::u16string_view name, model::ButtonInfo& record) const {
  const auto content = ReadNamed(name);
  if (!content) return -1;
  // Example: Count 5 with only 3 non-empty events gives 3; the whole block is still copied, so any
  // later events stay in the record beyond eventCount.
  const int eventCount = std::min(content->count, model::CountNonEmptyEvents(content->events));
  record.eventCount = static_cast<std::uint8_t>(eventCount);
  std::copy(content->events.begin(), content->events.end(), record.events);
  model::SetFixedText(record.iconPath, content->iconPath);
  model::SetFixedText(record.macroName, name);
  return eventCount;
}

int MacroFolder::CountMacroEvents(std::u16string_view name) const {
  const auto content = ReadNamed(name);
  if (!content) return -1;
  return model::CountNonEmptyEvents(std::span(content->events).first(content->count));
}

bool MacroFolder::RebuildMacroList() {
  // Emptied first, so a folder that cannot be opened leaves no stale names behind.
  m_names.clear();
  std::error_code error;
  std::filesystem::directory_iterator entry(m_dataFolder + std::string(kMacrosFolder), error);
  std::vector<std::u16string> found;
  // increment(error) ends the loop at the first read error; the names found so far are still
  // sorted and kept, and the false return reports the error.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string fileName = entry->path().filename().string();
    std::error_code typeError;
    // typeError is not checked, so an entry whose type cannot be read counts as not regular and is
    // skipped; a link to a regular file is followed and listed.
    if (!fileName.ends_with(kExtension) || !entry->is_regular_file(typeError)) continue;
    const std::string name = ListedName(fileName);
    const std::u16string wide = platform::Utf8ToUtf16(name);
    if (!IsReachable(name, wide)) {
      platform::DebugTrace("macro list: \"%s\" is not listed: no macro can have that name\n",
                           fileName.c_str());
      continue;
    }
    found.push_back(wide);
  }
  std::sort(found.begin(), found.end(), NaturalLess);
  // Sorting puts equal names side by side, so unique drops the duplicates that arise when files
  // such as "a.macro" and "a.macro.macro" both list as "a".
  found.erase(std::unique(found.begin(), found.end()), found.end());
  if (found.size() > kMaxListed) {
    platform::DebugTrace("macro list: %zu of %zu macros are not listed (the list shows %zu)\n",
                         found.size() - kMaxListed, found.size(), kMaxListed);
    // The list is cut after sorting, so the names kept are the first kMaxListed in natural order.
    found.resize(kMaxListed);
  }
  m_names = std::move(found);
  return !error;
}

std::u16string MacroFolder::FirstMacroName() {
  RebuildMacroList();
  return m_names.empty() ? std::u16string() : m_names.front();
}

std::u16string MacroFolder::NewMacroName() const {
  for (int n = 1;; ++n) {
    const std::u16string name = u"Macro " + platform::DecimalText(n);
    const bool listed = std::any_of(m_names.begin(), m_names.end(), [&](const auto& listedName) {
      return platform::EqualsNoCase(listedName, name);
    });
    std::error_code ignored;
    // A failed exists check counts as absent. Example: with "macro 1" listed and "Macro 2.macro"
    // on disk but not listed, the result is "Macro 3".
    if (!listed && !std::filesystem::exists(MacroPath(name), ignored)) return name;
  }
}

}  // namespace store
