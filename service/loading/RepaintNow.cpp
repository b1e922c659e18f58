/*
 * Paints the window's top-level window through the installed window display, and does nothing when
 * none is installed.
 */
#include "service/loading/RepaintNow.h"

#include "platform/WindowDisplay.h"
#include "platform/WindowTree.h"

namespace service {

void RepaintNow(const platform::Window& window) {
  if (platform::WindowDisplay* display = platform::InstalledWindowDisplay())
    display->Paint(platform::WindowTree::Instance().TopLevelOf(window.Handle()));
}

}  // namespace service
