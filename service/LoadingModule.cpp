/*
 * Builds the loading-window factory that opens the module lazily: the first call loads the library
 * beside the service and looks up its entry function, and each call then asks that function for a
 * window over `parent`. A failed first attempt is traced once and never retried.
 */
#include "service/LoadingModule.h"

#include <dlfcn.h>

#include "platform/DebugOutput.h"

namespace service {

LoadingWindowFactory LoadingModuleFactory(std::string exeFolder) {
  // Opened once and kept: the windows it makes run its code until they are destroyed.
  bool tried = false;
  LoadingModuleEntry entry = nullptr;
  return [exeFolder = std::move(exeFolder), tried,
          entry](platform::WindowHandle parent) mutable -> std::unique_ptr<LoadingWindow> {
    // `tried` is set before the attempt, so a module that failed to open or lacked the function
    // makes every later call return null at once.
    if (!tried) {
      tried = true;
      const std::string path = exeFolder + kLoadingModuleFile;
      if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        entry = reinterpret_cast<LoadingModuleEntry>(dlsym(module, kLoadingModuleEntry));
      }
      if (!entry) {
        // dlerror explains a failed dlopen or dlsym; with no message the path is traced instead.
        const char* why = dlerror();
        platform::DebugTrace("service: no loading window (%s)\n", why ? why : path.c_str());
      }
    }
    if (!entry) return nullptr;
    return std::unique_ptr<LoadingWindow>(entry(parent, exeFolder.c_str()));
  };
}

}  // namespace service
