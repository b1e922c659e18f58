/*
 * Keeps the page registry and opens the display. Each ShowcaseRegistration static appends its page
 * during static initialisation, and ShowcasePages returns a name-sorted copy, so it belongs after
 * that initialisation.
 */
#include "ShowcasePage.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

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
  // Without pictures only an SDL display counts as a screen; any other kind the automatic choice
  // yields gives null.
  if (!pictures && display.Kind() != platform::DisplayKind::kSdl) {
    std::fprintf(stderr, "pv37-showcase: no display to show the window on; use --png <folder>\n");
    return nullptr;
  }
  return &display;
}

std::vector<ShowcasePage> ShowcasePages() {
  std::vector<ShowcasePage> pages = Registry();
  // Compares characters, not pointers; std::sort is not stable, so pages sharing a name come in no
  // set order.
  std::sort(pages.begin(), pages.end(), [](const ShowcasePage& a, const ShowcasePage& b) {
    return std::string_view(a.name) < std::string_view(b.name);
  });
  return pages;
}

}  // namespace showcase
