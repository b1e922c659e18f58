/*
 * Thin entry points that forward to the HID library singleton or build a backend. The backend
 * works either in process over a given virtual keyboard or through a connection to a socket path.
 */
#include "platform/hid/BackendSeam.h"

#include "platform/hid/internal/HidLibrary.h"
#include "platform/hid/internal/RemoteVirtualBackend.h"
#include "platform/hid/internal/VirtualBackend.h"

namespace tarnwick {

BackendFactory ReplaceBackendFactory(BackendFactory factory) {
  return HidLibrary::Instance().ReplaceBackendFactory(std::move(factory));
}

std::unique_ptr<HidBackend> MakeInProcessBackend(VirtualKeyboard& keyboard) {
  return std::make_unique<VirtualBackend>(keyboard);
}

std::unique_ptr<HidBackend> ConnectVirtualKeyboardProgram(const std::string& socketPath) {
  return RemoteVirtualBackend::Connect(socketPath);
}

// The returned pointer comes from HidLibrary::KeepRecord, which decides how long it stays valid.
const _DEVICE_STATE* KeepNotificationRecord(const _DEVICE_STATE& record) {
  return HidLibrary::Instance().KeepRecord(record);
}

}  // namespace tarnwick
