#pragma once

#include <string>
#include <vector>

namespace platform {
class Display;
}

namespace showcase {

struct ShowcaseOptions {
  std::string programFolder;  // where the staged skins and description files lie
  std::string pngFolder;      // non-empty: draw headless and save pictures here
};

// One page of the showcase: a window or a control shown as the system shows it.
struct ShowcasePage {
  const char* name;
  const char* summary;
  int (*run)(const ShowcaseOptions& options);  // the program's exit code
};

// Each page file registers its page with one of these at namespace scope.
class ShowcaseRegistration {
 public:
  explicit ShowcaseRegistration(const ShowcasePage& page);
};

// The display a page draws on: headless when it saves pictures, otherwise a real one. Null,
// with the reason on standard error, when a window is wanted and no screen is there.
platform::Display* OpenShowcaseDisplay(const ShowcaseOptions& options);

// Every registered page, in name order.
std::vector<ShowcasePage> ShowcasePages();

}  // namespace showcase
