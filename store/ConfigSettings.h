#pragma once

#include <span>
#include <string_view>

#include "store/ConfigRecord.h"

namespace store {

constexpr std::u16string_view kSettingSection = u"Setting";
// Written by the service alone, at every arrival or removal of the keyboard; never saved with
// the other settings.
constexpr std::u16string_view kPlugKey = u"Plug";
constexpr std::u16string_view kFirmwareVersionKey = u"FWVersion";

// Language codes run from "e" (101) to "l" (108).
constexpr std::uint8_t kFirstLanguage = 101;
constexpr std::uint8_t kLastLanguage = 108;

// What a setting's number stands for, so readers can put it into words.
enum class SettingKind {
  kNumber,
  kOnOff,       // 0 off, 1 on
  kLetterCode,  // a letter's character code
  kSleepLevel,  // the keyboard may sleep below the last value; the last turns sleep off
};

// One value of section Setting that the whole-section save writes.
struct ConfigSetting {
  std::u16string_view key;
  const char* meaning;
  SettingKind kind;
  int missingValue;  // what a load reads when the key is missing
  int first;         // the valid values, first..last
  int last;
  int resetValue;  // ResetConfig's value, and what RepairConfig makes of a value outside the range
  // Set for a setting the load leaves out of range: what its readers do with such a value.
  const char* leftToReaders;
  int (*get)(const ConfigRecord& record);
  // Stores the value cut to the field's width, as a load does.
  void (*set)(ConfigRecord& record, int value);

  bool Valid(int value) const { return value >= first && value <= last; }
};

// The settings in the order the whole-section save writes them.
std::span<const ConfigSetting> ConfigSettings();

}  // namespace store
