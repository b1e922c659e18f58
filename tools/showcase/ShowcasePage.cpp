#include "ShowcasePage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/InputFocus.h"
#include "platform/Window.h"
#include "platform/display/Display.h"

namespace showcase {
namespace {

// Function-local, so registrations of other files' statics find it constructed.
std::vector<ShowcasePage>& Registry() {
  static std::vector<ShowcasePage> pages;
  return pages;
}

}  // namespace

ShowcaseRegistration::ShowcaseRegistration(const ShowcasePage& page) { Registry().push_back(page); }

platform::Display* OpenShowcaseDisplay(const ShowcaseOptions& options) {
  const bool pictures = !options.pngFolder.empty();
  platform::Display& display = platform::Display::Open(
      pictures ? platform::DisplayKind::kHeadless : platform::DisplayKind::kAutomatic);
  if (!pictures && display.Kind() != platform::DisplayKind::kSdl) {
    std::fprintf(stderr, "pv37-showcase: no display to show the window on; use --png <folder>\n");
    return nullptr;
  }
  return &display;
}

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

std::vector<ShowcasePage> ShowcasePages() {
  std::vector<ShowcasePage> pages = Registry();
  std::sort(pages.begin(), pages.end(), [](const ShowcasePage& a, const ShowcasePage& b) {
    return std::string_view(a.name) < std::string_view(b.name);
  });
  return pages;
}

}  // namespace showcase
