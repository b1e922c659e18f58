#pragma once

#include <string>

namespace tray {

// What the tray shows of the keyboard, as the service published it.
struct TrayStatus {
  bool present = false;
  std::string firmwareVersion;  // four hex digits; empty when unknown
};

// The published values now: DevicePlug and FWVersion of the registry store; absent when the
// key or a value is missing.
TrayStatus ReadTrayStatus();

// One line for the tooltip and the menu ("Keyboard connected, firmware 0105").
std::string DescribeTrayStatus(const TrayStatus& status);

}  // namespace tray
