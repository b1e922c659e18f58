/*
 * Builds, once, the table that ties each struct value of a profile file to its key and to a byte
 * range of ProfileBlock, and holds the valid ranges and reset values of the PerformanceInfo bytes.
 * The table starts with LIGHT_INFO and PERFORMANCE_INFO, then has one record per standard key, Fn
 * key and G key, so reading and writing walk the same order.
 */
#include "store/ProfileRecords.h"

#include "platform/DecimalText.h"

namespace store {

namespace {

// Each entry allows 0..last and names the value a repair puts back; the reset column, 3, 0, 0, 1,
// 0, is the PerformanceInfo reset of ResetProfile.
constexpr PerformanceValue kPerformanceValues[] = {
    {"repeat delay", &PerformanceInfo::repeatDelay, 3, 3},
    {"byte 1", &PerformanceInfo::option1, 3, 0},
    {"byte 2", &PerformanceInfo::option2, 4, 0},
    {"byte 3", &PerformanceInfo::option3, 3, 1},
    {"byte 4", &PerformanceInfo::option4, 3, 0},
};

std::vector<ProfileRecord> MakeRecords() {
  std::vector<ProfileRecord> records = {
      {u"LIGHT_INFO", ProfilePart::kLighting, 0, offsetof(ProfileBlock, lightInfo),
       sizeof(model::LightInfo)},
      {u"PERFORMANCE_INFO", ProfilePart::kPerformance, 0, offsetof(ProfileBlock, performanceInfo),
       sizeof(PerformanceInfo)}};
  // Key record i of an array starting at offset `first` covers first + i * sizeof(ButtonInfo), so
  // BUTTON_INFO_2 starts two ButtonInfo sizes after buttonInfo; its key is the prefix plus the
  // decimal index.
  auto keys = [&](const char16_t* prefix, ProfilePart part, std::size_t first, int count) {
    for (int i = 0; i < count; ++i)
      records.push_back({prefix + platform::DecimalText(i), part, i,
                         first + static_cast<std::size_t>(i) * sizeof(model::ButtonInfo),
                         sizeof(model::ButtonInfo)});
  };
  keys(u"BUTTON_INFO_", ProfilePart::kStandardKey, offsetof(ProfileBlock, buttonInfo),
       model::kButtonInfoCount);
  keys(u"FNBUTTON_INFO_", ProfilePart::kFnKey, offsetof(ProfileBlock, fnButtonInfo),
       model::kButtonInfoCount);
  keys(u"G_BUTTON_INFO_", ProfilePart::kGKey, offsetof(ProfileBlock, gButtonInfo),
       model::kGButtonInfoCount);
  return records;
}

}  // namespace

std::u16string LinkExeKey(int index) { return u"LinkExe" + platform::DecimalText(index); }

const std::vector<ProfileRecord>& ProfileRecords() {
  // A function-local static, built on the first call and then shared by every caller.
  static const std::vector<ProfileRecord> records = MakeRecords();
  return records;
}

std::span<const PerformanceValue> PerformanceValues() { return kPerformanceValues; }

}  // namespace store
