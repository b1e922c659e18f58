#pragma once

#include <string>

#include "service/LoadingWindow.h"

namespace service {

// The module that holds the loading window, beside the service, and the function it offers:
// it makes a shown loading window over `parent` (skins from `exeFolder`), or returns null.
inline constexpr char kLoadingModuleFile[] = "libpv37loading.so";
inline constexpr char kLoadingModuleEntry[] = "Pv37OpenLoadingWindow";
using LoadingModuleEntry = LoadingWindow* (*)(platform::WindowHandle parent, const char* exeFolder);

// Loading windows from the module, which is opened at the first full apply: until then the
// display, font and image libraries behind the window are not even mapped into the service.
// Without the module every apply runs without a window, and the debug output says why once.
LoadingWindowFactory LoadingModuleFactory(std::string exeFolder);

}  // namespace service
