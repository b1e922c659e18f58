/*
 * Builds a HidInterfaceInfo from sysfs text: vendor and product from the uevent's HID_ID line,
 * usage page and usage from ParseReportDescriptor, and the firmware version from bcdDevice. Both
 * parsers share one small hexadecimal field reader.
 */
#include "platform/hid/internal/SysfsHidDevice.h"

#include <cstdlib>
#include <span>

#include "platform/FileSystem.h"
#include "platform/hid/internal/ReportDescriptor.h"

namespace tarnwick {
namespace {

// Reads a hexadecimal field of at most `maxDigits` digits ending at `end` or a separator.
std::optional<std::uint32_t> HexField(const std::string& text, std::size_t& pos,
                                      std::size_t maxDigits) {
  std::uint32_t value = 0;
  std::size_t digits = 0;
  // Reads one digit past maxDigits so an overlong field is rejected instead of cut short: with
  // maxDigits 4, "12345" gives nullopt. pos stops on the first non-hex character for the caller's
  // separator check.
  while (pos < text.size() && digits < maxDigits + 1) {
    const char c = text[pos];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    value = (value << 4) | static_cast<std::uint32_t>(digit);
    ++digits;
    ++pos;
  }
  if (digits == 0 || digits > maxDigits) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::pair<std::uint16_t, std::uint16_t>> ParseHidIdFromUevent(
    const std::string& uevent) {
  static constexpr std::string_view kKey = "HID_ID=";
  std::size_t lineStart = 0;
  while (lineStart < uevent.size()) {
    std::size_t lineEnd = uevent.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = uevent.size();
    // Only a line starting with HID_ID= counts. The first such line decides, and a malformed one
    // gives nullopt without looking further. Example: HID_ID=0003:0000ABCD:00001234 gives vendor
    // 0xABCD and product 0x1234.
    if (uevent.compare(lineStart, kKey.size(), kKey) == 0) {
      std::size_t pos = lineStart + kKey.size();
      const auto bus = HexField(uevent, pos, 4);
      if (!bus || pos >= lineEnd || uevent[pos++] != ':') return std::nullopt;
      const auto vendor = HexField(uevent, pos, 8);
      if (!vendor || pos >= lineEnd || uevent[pos++] != ':') return std::nullopt;
      const auto product = HexField(uevent, pos, 8);
      // The product must end its line. Vendor and product may be written with up to eight digits
      // but must fit in 16 bits; the bus is checked only for form.
      if (!product || pos != lineEnd || *vendor > 0xFFFF || *product > 0xFFFF) return std::nullopt;
      return std::pair{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product)};
    }
    lineStart = lineEnd + 1;
  }
  return std::nullopt;
}

// Reads the leading hex digits, so "0112\n" gives 0x0112; text with no leading digit, or with more
// than four, gives 0.
std::uint16_t ParseBcdDevice(const std::string& text) {
  std::size_t pos = 0;
  const auto value = HexField(text, pos, 4);
  return value ? static_cast<std::uint16_t>(*value) : 0;
}

std::optional<HidInterfaceInfo> ReadSysfsHidDevice(const std::string& hidDeviceDir,
                                                   const std::string& usbDeviceDir,
                                                   std::uint32_t deviceId) {
  const auto uevent = platform::ReadWholeFile(hidDeviceDir + "/uevent");
  const auto descriptor = platform::ReadWholeFile(hidDeviceDir + "/report_descriptor");
  if (!uevent || !descriptor) return std::nullopt;
  const auto ids = ParseHidIdFromUevent(*uevent);
  if (!ids) return std::nullopt;
  // The file's chars are reinterpreted as bytes. Only kOk gives a result, so a truncated
  // descriptor, or one without an application collection, rejects the interface.
  const ReportDescriptorResult parsed = ParseReportDescriptor(
      std::span(reinterpret_cast<const std::uint8_t*>(descriptor->data()), descriptor->size()));
  if (parsed.status != DescriptorStatus::kOk) return std::nullopt;

  HidInterfaceInfo info;
  info.deviceId = deviceId;
  info.vendorId = ids->first;
  info.productId = ids->second;
  info.usagePage = parsed.usagePage;
  info.usage = parsed.usage;
  // An unreadable bcdDevice leaves firmwareVersion as HidInterfaceInfo initialises it.
  if (!usbDeviceDir.empty()) {
    if (const auto bcd = platform::ReadWholeFile(usbDeviceDir + "/bcdDevice")) {
      info.firmwareVersion = ParseBcdDevice(*bcd);
    }
  }
  return info;
}

}  // namespace tarnwick
