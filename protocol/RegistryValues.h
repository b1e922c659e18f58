#pragma once

#include <string_view>

// The values the service publishes for other programs in the per-user registry store.
namespace protocol {

inline constexpr std::u16string_view kRegistryKeyName = u"SOFTWARE\\Tolvane PV37";
inline constexpr std::u16string_view kFirmwareVersionValue = u"FWVersion";  // four hex digits
inline constexpr std::u16string_view kDevicePlugValue = u"DevicePlug";      // 1 or 0

}  // namespace protocol
