#pragma once

#include "platform/Window.h"

namespace service {

// Paints what is invalid in the window's top-level window and shows it at once. The loading
// window changes while the service thread is busy pushing reports, so it cannot wait for the
// queue to be served.
void RepaintNow(const platform::Window& window);

}  // namespace service
