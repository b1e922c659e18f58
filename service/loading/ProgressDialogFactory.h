#pragma once

#include <string>

#include "service/LoadingWindow.h"

namespace service {

// The loading window of a full apply, as the service shows it: the display is opened on first
// use (an X display when one is reachable, otherwise a headless one), then the window is
// created over `parent`, centred on the primary screen in the top-most band, titled, set to
// 0 and shown. Null when no window could be created; the apply then runs without it.
LoadingWindowFactory ProgressDialogFactory(std::string exeFolder);

}  // namespace service
