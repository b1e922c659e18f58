#pragma once

#include <functional>
#include <string>

#include "ShowcasePage.h"
#include "platform/Geometry.h"
#include "platform/Message.h"

namespace platform {
class Window;
}  // namespace platform

namespace showcase {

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

}  // namespace showcase
