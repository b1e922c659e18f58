/*
 * Reads the keyboard state that the service publishes in the registry store and turns it into the
 * single line the tray shows.
 */
#include "tray/TrayStatus.h"

#include "platform/Text.h"
#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"

namespace tray {

TrayStatus ReadTrayStatus() {
  TrayStatus status;
  const auto key = platform::RegistryKey::Open(protocol::kRegistryKeyName);
  // A missing key keeps the defaults: not present, no firmware version.
  if (!key) return status;
  // A missing plug value reads as 0, meaning not connected.
  status.present = key->ReadNumber(protocol::kDevicePlugValue).value_or(0) != 0;
  const std::string version =
      platform::Utf16ToUtf8(key->ReadString(protocol::kFirmwareVersionValue).value_or(u""));
  // After a removal the service writes a single space.
  if (version.find_first_not_of(' ') != std::string::npos) status.firmwareVersion = version;
  return status;
}

// Presence is checked first, so a version left behind for an absent keyboard is never shown.
std::string DescribeTrayStatus(const TrayStatus& status) {
  if (!status.present) return "Keyboard not connected";
  if (status.firmwareVersion.empty()) return "Keyboard connected";
  return "Keyboard connected, firmware " + status.firmwareVersion;
}

}  // namespace tray
