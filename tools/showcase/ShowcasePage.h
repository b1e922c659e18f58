#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Message.h"

namespace platform {
class Display;
class Window;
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

// Where a page's window of this size stands: in the middle of the screen.
platform::Rect CentredOnScreen(platform::Size screen, int width, int height);

// Shows the page's built window. With a picture folder it runs `savePictures`, closes the
// window and returns what `savePictures` returned; otherwise the window becomes the active
// one and the message loop runs until the window closes.
int ShowPage(platform::Window& window, const ShowcaseOptions& options,
             const std::function<int()>& savePictures);

// Dispatches everything waiting in the queue, so that a picture shows what the steps before
// it caused.
void Settle();

// Settles, saves the top-level window's picture and names the file on standard output; false,
// with the reason on standard error, when the file cannot be written.
bool SavePagePicture(platform::Display& display, platform::WindowHandle window,
                     const std::string& path);

// Every registered page, in name order.
std::vector<ShowcasePage> ShowcasePages();

}  // namespace showcase
