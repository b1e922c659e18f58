// The entry point of libpv37loading.so, the loading window as a module the service opens on
// first use.
#include "service/LoadingModule.h"
#include "service/loading/ProgressDialogFactory.h"

extern "C" __attribute__((visibility("default"))) service::LoadingWindow* Pv37OpenLoadingWindow(
    platform::WindowHandle parent, const char* exeFolder) {
  static_assert(std::is_same_v<decltype(&Pv37OpenLoadingWindow), service::LoadingModuleEntry>);
  return service::ProgressDialogFactory(exeFolder)(parent).release();
}
