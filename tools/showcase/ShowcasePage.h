#pragma once

#include <string>
#include <vector>

namespace platform {
class Display;
}  // namespace platform

namespace showcase {

struct ShowcaseOptions {
  std::string programFolder;  // where the staged skins and description files lie
  std::string pngFolder;      // non-empty: draw headless and save pictures here
};

// One page of the showcase: a window or a control shown as the system shows it.
struct ShowcasePage {
  const char* name;
  const char* summary;
  // Draws on the display main opened for it; returns the program's exit code.
  int (*run)(const ShowcaseOptions& options, platform::Display& display);
};

// Each page file registers its page with one of these at namespace scope.
class ShowcaseRegistration {
 public:
  explicit ShowcaseRegistration(const ShowcasePage& page);
};

// The display the pages draw on: headless when they save pictures, otherwise a real one. Null,
// with the reason on standard error, when a window is wanted and no screen is there.
platform::Display* OpenShowcaseDisplay(const ShowcaseOptions& options);

// Every registered page, in name order.
std::vector<ShowcasePage> ShowcasePages();

}  // namespace showcase
