#include "platform/hid/BackendSeam.h"

#include "platform/hid/HidLibrary.h"

namespace tarnwick {

BackendFactory ReplaceBackendFactory(BackendFactory factory) {
  return HidLibrary::Instance().ReplaceBackendFactory(std::move(factory));
}

const _DEVICE_STATE* KeepNotificationRecord(const _DEVICE_STATE& record) {
  return HidLibrary::Instance().KeepRecord(record);
}

}  // namespace tarnwick
