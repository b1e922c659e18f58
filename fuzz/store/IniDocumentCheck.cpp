/*
 * Runs one input through the INI document and returns a description of the first broken rule, or
 * nullopt. The untouched document must serialize back to its own bytes. The usual reads and the
 * macro-file reader must hold their bounds. A struct write must read back after a serialize and
 * reparse, and must leave every other value as it was.
 */
#include "IniDocumentCheck.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "store/IniDocument.h"
#include "store/MacroFile.h"

namespace {

using ValueList = std::vector<
    std::pair<std::pair<std::u16string, std::u16string>, std::optional<std::u16string>>>;

// Every value the document holds, by section and key as listed.
ValueList AllValues(const store::IniDocument& doc) {
  ValueList values;
  for (const std::u16string& section : doc.SectionNames())
    for (const std::u16string& key : doc.KeyNames(section)) {
      // A listed key may have no value, and that absence is recorded as nullopt so it is compared
      // too.
      const auto value = doc.FindValue(section, key);
      values.push_back(
          {{section, key}, value ? std::optional<std::u16string>(*value) : std::nullopt});
    }
  return values;
}

bool IsWide(store::IniEncoding encoding) {
  return encoding == store::IniEncoding::kUtf16Le || encoding == store::IniEncoding::kUtf16Be;
}

}  // namespace

std::optional<std::string> CheckIniDocument(std::string_view bytes) {
  store::IniDocument doc = store::IniDocument::Parse(bytes);
  // A UTF-16 document with an odd byte count, such as 7 bytes in UTF-16LE, is exempt from the
  // byte-for-byte check.
  const bool completed = IsWide(doc.Encoding()) && bytes.size() % 2 != 0;
  // Empty input is also exempt.
  if (!bytes.empty() && !completed && doc.Serialize() != bytes)
    return "an untouched document does not write back its own bytes";

  // These reads need only not crash; their results and defaults are ignored.
  doc.ReadString(u"GROUP", u"CurrentProfileName", u"");
  doc.ReadInt(u"Setting", u"Sleep", 4);
  std::array<std::uint8_t, 112> light{};
  doc.ReadStruct(u"GROUP", u"LIGHT_INFO", light.data(), light.size());
  // An imported macro file is outside input as well.
  const store::MacroFileContent macro = store::ReadMacroDocument(doc);
  if (macro.count < 0 || macro.count > model::kMaxEvents)
    return "a macro file's Count escapes the event block";

  // The snapshot is taken before the write so that the check below can see collateral changes.
  const ValueList before = AllValues(doc);
  const std::array<std::uint8_t, 5> record = {3, 0, 0, 1, 0};
  if (!doc.WriteStruct(u"GROUP", u"PERFORMANCE_INFO", record.data(), record.size()))
    return "a plain struct write was refused";
  // Reparsing the serialized text makes the check cover the written form, not just the in-memory
  // document.
  const store::IniDocument reread = store::IniDocument::Parse(doc.Serialize());
  std::array<std::uint8_t, 5> readBack{};
  if (!reread.ReadStruct(u"GROUP", u"PERFORMANCE_INFO", readBack.data(), readBack.size()) ||
      readBack != record)
    return "a written struct does not read back";
  // Only the written key is skipped, matched without regard to case as the comparison here does.
  for (const auto& [where, value] : before) {
    if (platform::EqualsNoCase(where.first, u"GROUP") &&
        platform::EqualsNoCase(where.second, u"PERFORMANCE_INFO"))
      continue;
    const auto now = reread.FindValue(where.first, where.second);
    const std::optional<std::u16string> nowValue =
        now ? std::optional<std::u16string>(*now) : std::nullopt;
    if (nowValue != value) return "a write changed another value";
  }
  return std::nullopt;
}
