#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/ProfileBlock.h"

namespace store {

// A profile file keeps everything in one section.
constexpr std::u16string_view kProfileSection = u"GROUP";
constexpr std::u16string_view kProfileNameKey = u"CurrentProfileName";
constexpr std::u16string_view kRepotRateKey = u"RepotRate";
constexpr std::int32_t kLastRepotRate = 3;
constexpr std::int32_t kResetRepotRate = 3;

// "LinkExe0".."LinkExe4": the programs linked to the profile.
std::u16string LinkExeKey(int index);

// Which part of a profile a struct value holds.
enum class ProfilePart { kLighting, kPerformance, kStandardKey, kFnKey, kGKey };

// One struct value of a profile file and the bytes of ProfileBlock it holds.
struct ProfileRecord {
  std::u16string key;
  ProfilePart part;
  int index;  // the key index, or the G key from 0, for the key parts; 0 otherwise
  std::size_t offset;
  std::size_t size;

  void* In(ProfileBlock& block) const { return reinterpret_cast<std::byte*>(&block) + offset; }
  const void* In(const ProfileBlock& block) const {
    return reinterpret_cast<const std::byte*>(&block) + offset;
  }
};

// Every struct value of a profile file, in the order the file is read and written.
const std::vector<ProfileRecord>& ProfileRecords();

// One byte of PerformanceInfo: its valid values are 0..last; a value above is repaired to
// its reset value.
struct PerformanceValue {
  const char* name;
  std::uint8_t PerformanceInfo::*field;
  std::uint8_t last;
  std::uint8_t resetValue;
};

std::span<const PerformanceValue> PerformanceValues();

}  // namespace store
