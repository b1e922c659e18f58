#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/hid/DeviceState.h"
#include "platform/hid/HidBackend.h"

// The library's seam for tests and for programs that embed a keyboard: which backend the
// next Open uses, the virtual keyboard backends to choose from, and notification records made
// by hand.
namespace tarnwick {

class VirtualKeyboard;

using BackendFactory = std::function<std::unique_ptr<HidBackend>()>;

// From the next Open on, backends come from `factory` instead of the PV37_HID_BACKEND choice;
// an empty factory restores that choice. Returns the factory it replaced, so a caller can put
// it back.
BackendFactory ReplaceBackendFactory(BackendFactory factory);

// A backend that reaches `keyboard`, a virtual keyboard living in this process, which must
// outlive it.
std::unique_ptr<HidBackend> MakeInProcessBackend(VirtualKeyboard& keyboard);

// A backend that reaches the virtual keyboard program listening at `socketPath` (the usual
// place in the runtime folder when empty), and reaches it again after the program restarted;
// null when no program answers there now.
std::unique_ptr<HidBackend> ConnectVirtualKeyboardProgram(const std::string& socketPath = {});

// A record as the library hands them out with its notification message, valid for the life
// of the process; for posting a notification the library itself never sent.
const _DEVICE_STATE* KeepNotificationRecord(const _DEVICE_STATE& record);

}  // namespace tarnwick
