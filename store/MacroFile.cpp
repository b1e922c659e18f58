/*
 * Maps the Setting section of a macro file onto MacroFileContent and back. Reads go through
 * IniFile::TryLoad and then IniDocument's typed reads, while a write commits the path, the clamped
 * count and the event block in one IniFile::Update, leaving the file's other keys alone.
 */
#include "store/MacroFile.h"

#include "platform/Text.h"
#include "store/IniFile.h"
#include "store/UserFileName.h"

namespace store {

namespace {

constexpr std::u16string_view kSetting = u"Setting";
constexpr std::u16string_view kFilePathKey = u"MacroFilePath";
constexpr std::u16string_view kCountKey = u"Count";
constexpr std::u16string_view kBlockKey = u"MacroSetting_0";
constexpr std::u16string_view kIconPathKey = u"MacroIconPath";

}  // namespace

std::optional<MacroFileContent> ReadMacroFile(const std::string& path) {
  // TryLoad rather than Load, so a missing file gives nullopt instead of reading as an empty
  // macro.
  const std::optional<IniDocument> doc = IniFile(path).TryLoad();
  if (!doc) return std::nullopt;
  return ReadMacroDocument(*doc);
}

MacroFileContent ReadMacroDocument(const IniDocument& doc) {
  MacroFileContent content;
  content.count = model::ClampEventCount(doc.ReadInt(kSetting, kCountKey, 0));
  // A block of the wrong length or with a wrong checksum leaves the zeros.
  doc.ReadStruct(kSetting, kBlockKey, content.events.data(), sizeof content.events);
  content.iconPath = doc.ReadString(kSetting, kIconPathKey, u"");
  return content;
}

StoreResult WriteMacroFile(const std::string& path, const model::MacroEventBlock& events,
                           int count) {
  IniFile file(path);
  // The writes are chained with &&, so the first refused value stops the rest and makes the edit
  // return false, and Update then leaves the file on disk untouched.
  const bool written = file.Update([&](IniDocument& doc) {
    return doc.WriteString(kSetting, kFilePathKey, platform::Utf8ToUtf16(path)) &&
           doc.WriteInt(kSetting, kCountKey, model::ClampEventCount(count)) &&
           doc.WriteStruct(kSetting, kBlockKey, events.data(), sizeof events);
  });
  if (written) return StoreResult::Ok();
  return {StoreStatus::kWriteFailed,
          "The macro file \"" + path + "\" could not be written: " + file.LastError()};
}

std::optional<std::string> MacroNameProblem(std::u16string_view name) {
  return UserFileNameProblem(name, "macro", u".macro");
}

}  // namespace store
