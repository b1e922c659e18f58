/*
 * Escape posts a close request to the window itself, and destroying the window quits the message
 * loop with code 0.
 */
#include "ShowcaseWindow.h"

#include "platform/controls/ControlMessages.h"

namespace showcase {

void ShowcaseWindow::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  if (virtualKey == platform::VK_ESCAPE) platform::PostToWindow(Handle(), platform::WM_CLOSE, 0, 0);
}

void ShowcaseWindow::OnDestroy() { platform::QuitMessageLoop(0); }

}  // namespace showcase
