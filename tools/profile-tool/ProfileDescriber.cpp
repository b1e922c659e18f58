/*
 * Writes a plain-words report of the stored configuration and of one profile block to the stream
 * given at construction. DescribeConfig prints every entry of the store's settings table with its
 * key and interpreted value, then each mode slot, marking the slot whose index equals the record's
 * current profile. DescribeProfile prints the linked programs, the lighting, the performance
 * values and then the three key layers through DescribeLayer. DescribeLayer counts the non-default
 * keys first, so it prints either one summary line or a count followed by one line per changed
 * key.
 */
#include "ProfileDescriber.h"

#include "PlainWords.h"
#include "PrintableText.h"
#include "model/FixedText.h"
#include "platform/Text.h"
#include "store/ConfigSettings.h"

namespace {

// Values other than 0 and 1 are reported instead of being read as on or off, so a stored 2 prints
// as out of range.
const char* OnOff(int value) { return value == 1 ? "on" : value == 0 ? "off" : "out of range"; }

std::string Quoted(std::u16string_view text) { return "\"" + Printable(text) + "\""; }

std::string SettingText(const store::ConfigSetting& setting, int value) {
  std::string text = std::to_string(value);
  switch (setting.kind) {
    case store::SettingKind::kNumber:
      break;
    case store::SettingKind::kOnOff:
      return OnOff(value);
    case store::SettingKind::kLetterCode:
      // A value is shown as its character only when the setting accepts it; for example 65 prints
      // as 65 ("A") when Valid accepts it.
      if (setting.Valid(value)) text += " (\"" + std::string(1, static_cast<char>(value)) + "\")";
      break;
    case store::SettingKind::kSleepLevel:
      // Any value below the setting's last value means the keyboard may sleep, and the last value
      // or anything above it means sleep is off.
      text += value < setting.last ? " (the keyboard may sleep)" : " (sleep off)";
      break;
  }
  return text;
}

}  // namespace

void ProfileDescriber::DescribeConfig(const store::ConfigRecord& record) {
  m_out << "Settings\n"
        << "  Keyboard connected (" << Printable(store::kPlugKey)
        << "): " << (record.plug ? "yes" : "no") << "\n";
  for (const store::ConfigSetting& setting : store::ConfigSettings())
    m_out << "  " << setting.meaning << " (" << Printable(setting.key)
          << "): " << SettingText(setting, setting.get(record)) << "\n";
  m_out << "Mode slots\n";
  for (int s = 0; s < store::kSlotCount; ++s) {
    const store::tagPROFILE_ICONINFO& slot = record.slots[s];
    const std::u16string_view icon = model::FixedText(slot.profileIconName);
    m_out << "  Slot " << s << ": " << Quoted(model::FixedText(slot.profileName))
          << " (list position " << slot.profileId << ", icon "
          << (icon.empty() ? std::string("none") : Quoted(icon)) << ", colour "
          << ColorText(slot.profileColor) << ")" << (s == record.profile ? " - current" : "")
          << "\n";
  }
}

void ProfileDescriber::DescribeProfile(const store::ProfileBlock& block, const std::string& title) {
  m_out << title << "\n  Linked programs:";
  int linked = 0;
  for (const auto& path : block.linkExe) {
    if (model::FixedText(path).empty()) continue;
    // The first path gets a leading space and each later one a comma, so skipped empty entries
    // never leave stray separators.
    m_out << (linked++ == 0 ? " " : ", ") << Quoted(model::FixedText(path));
  }
  // With no paths printed, "none" completes the line. Otherwise the newline ends the list.
  m_out << (linked == 0 ? " none\n" : "\n");
  m_out << "  Lighting: " << LightingText(block.lightInfo) << "\n";
  const store::PerformanceInfo& performance = block.performanceInfo;
  m_out << "  Performance: repeat delay level " << int{performance.repeatDelay}
        << " (3 is the shortest delay), other values " << int{performance.option1} << " "
        << int{performance.option2} << " " << int{performance.option3} << " "
        << int{performance.option4} << ", RepotRate " << block.repotRate << "\n";
  DescribeLayer("Standard layer", block.buttonInfo, model::kButtonInfoCount, false);
  DescribeLayer("Fn layer", block.fnButtonInfo, model::kButtonInfoCount, false);
  DescribeLayer("G keys", block.gButtonInfo, model::kGButtonInfoCount, true);
}

void ProfileDescriber::DescribeLayer(const char* title, const model::ButtonInfo* keys, int count,
                                     bool gKeys) {
  int changed = 0;
  // The comparison adds 1 for each key whose kind is not default.
  for (int i = 0; i < count; ++i) changed += keys[i].kind != model::kKindDefault;
  m_out << "  " << title << ": ";
  if (changed == 0) {
    m_out << "every key does its own function\n";
    return;
  }
  m_out << changed << (changed == 1 ? " key changed\n" : " keys changed\n");
  for (int i = 0; i < count; ++i) {
    if (keys[i].kind == model::kKindDefault) continue;
    // G keys are numbered from 1, so index 0 prints as G1. Keys on the other layers are named by
    // their index on the user's layout.
    const std::string name = gKeys ? "G" + std::to_string(i + 1) : KeyIndexName(i);
    m_out << "    " << name << ": " << FunctionText(keys[i]) << "\n";
  }
}
