/*
 * Holds the steps the pages share: placing a window mid-screen, showing it either for pictures or
 * for use, draining the message queue, and saving one picture. SavePagePicture settles before
 * capturing, so the picture shows what earlier calls queued.
 */
#include "PageSteps.h"

#include <cstdio>

#include "platform/InputFocus.h"
#include "platform/Window.h"
#include "platform/display/Display.h"

namespace showcase {

// Integer halves: an 880×664 window on a 1920×1080 screen gets {520, 208, 1400, 872}.
platform::Rect CentredOnScreen(platform::Size screen, int width, int height) {
  return platform::Rect{(screen.width - width) / 2, (screen.height - height) / 2,
                        (screen.width + width) / 2, (screen.height + height) / 2};
}

int ShowPage(platform::Window& window, const ShowcaseOptions& options,
             const std::function<int()>& savePictures) {
  window.Show(platform::SW_SHOW);
  if (!options.pngFolder.empty()) {
    const int result = savePictures();
    window.Destroy();
    return result;
  }
  platform::SetActiveWindow(window.Handle());
  return platform::RunMessageLoop();
}

void Settle() {
  platform::Message message{};
  while (platform::PeekNextMessage(message, true)) platform::Dispatch(message);
}

bool SavePagePicture(platform::Display& display, platform::WindowHandle window,
                     const std::string& path) {
  Settle();
  if (!display.SavePng(window, path)) {
    std::fprintf(stderr, "pv37-showcase: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace showcase
