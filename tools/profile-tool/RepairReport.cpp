/*
 * Reports what loading config.ini and the profile files would repair. It does this by running the
 * store's own read and repair functions on in-memory copies and comparing the values before and
 * after. CheckDataFolder opens config.ini through Readable and compares the raw, read and repaired
 * value of each stored setting. It then reports a low list count and any created mode sections,
 * and calls CheckProfile for each slot whose name can be a file name. CheckProfile checks the
 * stored name, the link path lengths and the struct records. It then reads the profile twice, once
 * with service defaults and once with slot defaults, and compares each field from the
 * ProfileFields table. Each Repair line raises the count that Repairs returns; Note lines do not.
 */
#include "RepairReport.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "LoadableFile.h"
#include "PlainWords.h"
#include "PrintableText.h"
#include "model/FixedText.h"
#include "platform/Text.h"
#include "store/ConfigFile.h"
#include "store/IniFile.h"
#include "store/ProfileFile.h"
#include "store/ProfileName.h"
#include "store/ProfileRecords.h"

namespace {

// Every key and value taken from a file goes through this, so it is escaped the same way as other
// printed text.
std::string Narrow(std::u16string_view text) { return Printable(text); }

// Keys match without regard to case, so they are compared folded.
std::u16string Folded(std::u16string_view key) {
  std::u16string folded(key);
  for (char16_t& c : folded) c = platform::AsciiLower(c);
  return folded;
}

// For a setting with first 0 and last 3 this gives "0..3".
std::string RangeText(const store::ConfigSetting& setting) {
  return std::to_string(setting.first) + ".." + std::to_string(setting.last);
}

// What a struct value holds, in words.
std::string PartText(const store::ProfileRecord& record) {
  switch (record.part) {
    case store::ProfilePart::kLighting:
      return "the lighting";
    case store::ProfilePart::kPerformance:
      return "the performance values";
    case store::ProfilePart::kStandardKey:
      // record.index is the key's index within its layer; G keys are numbered from 1 instead of
      // being named on the layout.
      return KeyIndexName(record.index) + " on the standard layer";
    case store::ProfilePart::kFnKey:
      return KeyIndexName(record.index) + " on the Fn layer";
    case store::ProfilePart::kGKey:
      return "G key " + std::to_string(record.index + 1);
  }
  return {};
}

const store::ProfileRecord& RecordOf(store::ProfilePart part) {
  for (const store::ProfileRecord& record : store::ProfileRecords()) {
    if (record.part == part) return record;
  }
  // If no record has the part, the first record is returned. A missing part therefore yields the
  // first record's key rather than an error.
  return store::ProfileRecords().front();
}

std::string StructProblem(std::u16string_view value, std::size_t size) {
  // A struct is stored as two hex digits per byte plus two more, so a 10-byte struct needs 22
  // digits.
  const std::size_t expected = size * 2 + 2;
  if (value.size() != expected)
    return "has " + std::to_string(value.size()) + " digits where " + std::to_string(expected) +
           " are expected";
  if (value.find_first_not_of(u"0123456789ABCDEFabcdef") != std::u16string_view::npos)
    return "holds characters that are not hexadecimal digits";
  // This is reached only after the length and the digits are correct, so the remaining rejection
  // is put down to the checksum.
  return "fails its checksum";
}

// One value the profile repair may change: which record holds it (none for RepotRate).
struct ProfileField {
  // Empty for RepotRate, which is a plain key. Otherwise it is the part whose record must be
  // stored whole before the field is compared.
  std::optional<store::ProfilePart> record;
  std::string what;
  // Reads the field from a block, widened to 32 bits so that every field compares the same way.
  std::function<std::uint32_t(const store::ProfileBlock&)> get;
  // Colour fields are printed through ColorText instead of as a number.
  bool isColor;
};

std::vector<ProfileField> ProfileFields() {
  using store::ProfileBlock;
  using store::ProfilePart;
  // RepotRate comes first, then one field per performance value, then the lighting fields; repairs
  // are reported in this order.
  std::vector<ProfileField> fields = {
      {std::nullopt, Narrow(store::kRepotRateKey),
       [](const ProfileBlock& b) { return std::uint32_t(b.repotRate); }, false}};
  const std::string performance = Narrow(RecordOf(ProfilePart::kPerformance).key);
  for (const store::PerformanceValue& value : store::PerformanceValues()) {
    // field is a pointer to a member of PerformanceInfo. It is copied into the lambda so that each
    // entry reads its own member.
    const auto field = value.field;
    fields.push_back(
        {ProfilePart::kPerformance, performance + " " + value.name,
         [field](const ProfileBlock& b) { return std::uint32_t{b.performanceInfo.*field}; },
         false});
  }
  const std::string light = Narrow(RecordOf(ProfilePart::kLighting).key);
  // Captures fields and the lighting key name by reference, which holds only while ProfileFields
  // runs. Colour is off unless the caller asks for it.
  auto lightField = [&](const char* what, std::uint32_t (*get)(const ProfileBlock&),
                        bool isColor = false) {
    fields.push_back({ProfilePart::kLighting, light + " " + what, get, isColor});
  };
  lightField("effect", [](const ProfileBlock& b) { return std::uint32_t{b.lightInfo.effect}; });
  lightField("colour mode",
             [](const ProfileBlock& b) { return std::uint32_t{b.lightInfo.colorMode}; });
  lightField("brightness",
             [](const ProfileBlock& b) { return std::uint32_t{b.lightInfo.brightness}; });
  lightField("speed", [](const ProfileBlock& b) { return std::uint32_t{b.lightInfo.speed}; });
  lightField("colour choice",
             [](const ProfileBlock& b) { return std::uint32_t{b.lightInfo.colorOption}; });
  // The colour is already 32 bits wide and is the only field marked as a colour.
  lightField(
      "colour", [](const ProfileBlock& b) { return b.lightInfo.color; }, true);
  return fields;
}

std::string ValueText(std::uint32_t value, bool isColor) {
  // Non-colour values are shown signed, so a stored 0xFFFFFFFF prints as -1.
  if (!isColor) return std::to_string(static_cast<std::int32_t>(value));
  // A colour above 0xFFFFFF cannot be a #RRGGBB value, and 0 is shown as none rather than as a
  // colour.
  return value > 0xFFFFFF ? "beyond 24 bits" : value == 0 ? "0 (none)" : ColorText(value);
}

}  // namespace

void RepairReport::Repair(const std::string& text) {
  // The count is raised before printing, so every repair line is counted and notes never are.
  ++m_repairs;
  m_out << "  repair: " << text << "\n";
}

void RepairReport::Note(const std::string& text) { m_out << "  note: " << text << "\n"; }

std::optional<store::IniDocument> RepairReport::Readable(
    const std::string& path, const std::optional<std::string>& dataFolder, const std::string& file,
    const std::string& whenMissing, const std::string& whenUnread) {
  // Absence is checked first, so a missing file gets whenMissing and never an unreadable reason.
  if (!SomethingAt(path)) {
    Repair(file + " is missing: " + whenMissing);
    return std::nullopt;
  }
  // A reason from UnreadableBecause means a load would not read the file, for example a file
  // leading out of the data folder.
  if (const auto reason = UnreadableBecause(path, dataFolder)) {
    Repair(file + " is not read (" + *reason + "): " + whenUnread);
    return std::nullopt;
  }
  // Only files that a load would read get parsed.
  return store::IniFile(path).Load();
}

void RepairReport::CheckDataFolder(const std::string& dataFolder) {
  const std::string path = store::ConfigPath(dataFolder);
  m_out << "Checking " << Printable(path) << "\n";
  std::optional<store::IniDocument> readable = Readable(
      path, dataFolder, "config.ini",
      "the first start creates it with the list count, the four mode slots, their list entries "
      "and their profile files.",
      "a load keeps the reset values and cannot write the first-run entries.");
  if (!readable) return;
  store::IniDocument& doc = *readable;
  // Any encoding other than UTF-16 LE only adds a note; it is not counted as a repair.
  if (doc.Encoding() != store::IniEncoding::kUtf16Le)
    Note(
        "the file does not start with the UTF-16 byte-order mark; it is read as it is and "
        "keeps its encoding when written.");

  // The record is reset before reading, so settings absent from the file hold their reset values
  // as they would after a real load.
  auto record = std::make_unique<store::ConfigRecord>();
  store::ResetConfig(*record);
  // The list count is read on its own with -1 as the fallback, so a missing count can be told
  // apart from a stored one below the minimum.
  const int listNumber = doc.ReadInt(store::kListNumberSection, store::kTotalListNumberKey, -1);
  std::vector<int> created;
  // created receives the slots whose mode sections the read had to create; they are reported after
  // the settings.
  store::ReadConfigDocument(doc, *record, created);
  // The repair runs on a copy. record keeps the values as read, and repaired holds the values a
  // load would use.
  auto repaired = std::make_unique<store::ConfigRecord>(*record);
  store::RepairConfig(*repaired);

  for (const store::ConfigSetting& setting : store::ConfigSettings()) {
    // A missing value simply takes its default; only stored values are repaired.
    if (!doc.FindValue(store::kSettingSection, setting.key)) continue;
    const std::string key = Narrow(setting.key);
    // raw is what the file stores and read is what fitting it into the record's field left. used
    // is what the repair keeps. Each difference between them gives its own repair line.
    const int raw = doc.ReadInt(store::kSettingSection, setting.key, setting.missingValue);
    const int read = setting.get(*record);
    const int used = setting.get(*repaired);
    if (raw != read)
      Repair("Setting " + key + "=" + std::to_string(raw) +
             " does not fit its field and is read as " + std::to_string(read) + ".");
    // If the repair left the value alone but it is still invalid, a setting with leftToReaders is
    // reported as kept, with its explanation.
    if (read != used)
      Repair("Setting " + key + "=" + std::to_string(read) + " is outside " + RangeText(setting) +
             ": it is used as " + std::to_string(used) + ".");
    else if (setting.leftToReaders && !setting.Valid(used))
      Repair("Setting " + key + "=" + std::to_string(used) + " is outside " + RangeText(setting) +
             " and is kept: " + setting.leftToReaders + ".");
  }
  // -1 means the key was missing. A stored value such as 0 below the minimum is printed and
  // reported as rewritten at the minimum.
  if (listNumber < store::kMinimumListNumber)
    Repair(Narrow(store::kListNumberSection) + " " + Narrow(store::kTotalListNumberKey) + " is " +
           (listNumber == -1 ? std::string("missing") : std::to_string(listNumber)) +
           ": it is written as " + std::to_string(store::kMinimumListNumber) + ".");
  // Slot s is named "Profile s+1", so slot 0 is written as Profile 1 with list entry 0.
  for (int s : created)
    Repair(Narrow(store::ModeSection(s)) + " is missing: slot " + std::to_string(s) +
           " gets \"Profile " + std::to_string(s + 1) + "\" written as list entry " +
           std::to_string(s) + ", and that profile's file is created.");

  for (int s = 0; s < store::kSlotCount; ++s) {
    // Names come from the repaired record, which is what a load would use to find each profile
    // file.
    const std::u16string name(model::FixedText(repaired->slots[s].profileName));
    // A slot whose name cannot be a file name is reported and skipped, because its profile file is
    // not read.
    if (const auto problem = store::ProfileNameProblem(name)) {
      Repair("slot " + std::to_string(s) + "'s profile name \"" + Narrow(name) +
             "\" cannot be a file name (" + *problem +
             "); its profile is not read and keeps "
             "its reset values.");
      continue;
    }
    // The slot is passed on so the profile check uses that slot's default colours.
    CheckProfile(store::ProfilePath(dataFolder, name), s, name, dataFolder);
  }
}

void RepairReport::CheckProfile(const std::string& path, int slot,
                                const std::optional<std::u16string>& expectedName,
                                const std::optional<std::string>& dataFolder) {
  m_out << "Checking " << Printable(path) << " (mode slot " << slot << ")\n";
  const std::optional<store::IniDocument> readable = Readable(
      path, dataFolder, "the file",
      "loading creates it holding only CurrentProfileName; the profile keeps its reset values.",
      "the profile keeps its reset values.");
  if (!readable) return;
  const store::IniDocument& doc = *readable;
  if (doc.Encoding() != store::IniEncoding::kUtf16Le)
    Note("the file does not start with the UTF-16 byte-order mark; it is read as it is.");
  const auto storedName = doc.FindValue(store::kProfileSection, store::kProfileNameKey);
  // This check runs only when the caller knows the name. A file checked on its own passes nullopt
  // and skips it.
  if (expectedName && (!storedName || *storedName != *expectedName))
    Repair("CurrentProfileName is " +
           (storedName ? "\"" + Narrow(*storedName) + "\"" : std::string("missing")) +
           ": loading writes \"" + Narrow(*expectedName) + "\".");

  // Known keys are collected as the checks below run, so the unknown-key notes at the end cover
  // everything else in the section.
  std::set<std::u16string> known = {Folded(store::kProfileNameKey), Folded(store::kRepotRateKey)};
  for (int i = 0; i < store::kLinkExeCount; ++i) {
    const std::u16string key = store::LinkExeKey(i);
    known.insert(Folded(key));
    const std::u16string value = doc.ReadString(store::kProfileSection, key, u"");
    // A value of kPathUnits characters or more is reported as cut to kPathUnits - 1.
    if (value.size() >= static_cast<std::size_t>(model::kPathUnits))
      Repair(Narrow(key) + " is " + std::to_string(value.size()) +
             " characters long: it is cut "
             "to " +
             std::to_string(model::kPathUnits - 1) + ".");
  }
  // Which struct values are stored whole; the rest keep their reset values.
  std::set<store::ProfilePart> storedParts;
  for (const store::ProfileRecord& record : store::ProfileRecords()) {
    known.insert(Folded(record.key));
    const auto value = doc.FindValue(store::kProfileSection, record.key);
    if (!value) continue;
    // ReadStruct needs a buffer of the record's size. The bytes are discarded; only whether the
    // read succeeds matters here.
    std::vector<unsigned char> scratch(record.size);
    // Only parts stored whole are compared later. A missing or rejected record keeps reset values,
    // which are not repairs.
    if (doc.ReadStruct(store::kProfileSection, record.key, scratch.data(), record.size))
      storedParts.insert(record.part);
    else
      Repair(Narrow(record.key) + " " + StructProblem(*value, record.size) +
             ": it is ignored and " + PartText(record) + " keeps its reset value.");
  }

  // Builds a fresh block from the document, reset either for this slot or generally, so that both
  // readings start as a load would.
  auto read = [&](bool pages) {
    auto block = std::make_unique<store::ProfileBlock>();
    if (pages)
      store::ResetProfileForSlot(*block, slot);
    else
      store::ResetProfile(*block);
    store::ReadProfileDocument(doc, *block);
    return block;
  };
  // Reading twice shows when the repair the service uses and the one the pages use reach different
  // values.
  const auto serviceRead = read(false);
  const auto pagesRead = read(true);
  auto serviceUsed = std::make_unique<store::ProfileBlock>(*serviceRead);
  auto pagesUsed = std::make_unique<store::ProfileBlock>(*pagesRead);
  // Each copy is repaired with its own source of lighting defaults, and the read blocks stay
  // untouched for comparison.
  store::RepairProfile(*serviceUsed, slot, model::LightDefaultsFrom::Service);
  store::RepairProfile(*pagesUsed, slot, model::LightDefaultsFrom::SlotRow);
  // RepotRate has no record, so it counts as stored when its own key is present.
  auto stored = [&](const std::optional<store::ProfilePart>& part) {
    if (!part) return doc.FindValue(store::kProfileSection, store::kRepotRateKey).has_value();
    return storedParts.contains(*part);
  };
  for (const ProfileField& field : ProfileFields()) {
    // Reset values of missing or damaged records are defaults, not repairs.
    if (!stored(field.record)) continue;
    const std::uint32_t before = field.get(*serviceRead);
    const std::uint32_t service = field.get(*serviceUsed);
    const std::uint32_t pages = field.get(*pagesUsed);
    // A field is reported only when at least one of the two repairs changed it from its read
    // value.
    if (before == service && field.get(*pagesRead) == pages) continue;
    std::string text = field.what + " " + ValueText(before, field.isColor) +
                       " is out "
                       "of range: ";
    // A single value is printed when both repairs agree and both values when they differ; if both
    // turn 9 into 4, the line ends "it is used as 4".
    text += service == pages ? "it is used as " + ValueText(service, field.isColor)
                             : "the service uses " + ValueText(service, field.isColor) +
                                   ", the pages " + ValueText(pages, field.isColor);
    Repair(text + ".");
  }
  // The spectrum name is compared as raw bytes, and only when the lighting record was stored. Any
  // change made by the repair is reported as a missing terminator.
  if (stored(store::ProfilePart::kLighting) &&
      std::memcmp(serviceRead->lightInfo.spectrumName, serviceUsed->lightInfo.spectrumName,
                  sizeof serviceRead->lightInfo.spectrumName) != 0)
    Repair(Narrow(RecordOf(store::ProfilePart::kLighting).key) +
           " spectrum name has no terminator: it is cut to " +
           std::to_string(model::kSpectrumNameUnits - 1) + " characters.");

  // Keys are compared folded, so a key that differs from a known one only in case is not reported.
  for (const std::u16string& key : doc.KeyNames(store::kProfileSection)) {
    if (!known.contains(Folded(key))) Note("unknown key " + Narrow(key) + " is kept but not read.");
  }
}
