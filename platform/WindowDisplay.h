#pragma once

#include "platform/Geometry.h"
#include "platform/Message.h"

namespace platform {

// What the window system tells the screen. The display layer installs one; without it
// windows exist and take messages, and nothing is drawn or painted.
class WindowDisplay {
 public:
  virtual ~WindowDisplay() = default;
  // An area of a top-level window (its own coordinates) must be drawn again.
  virtual void Invalidate(WindowHandle topLevel, const Rect& area) = 0;
  // The top-level window's WM_PAINT came out of its queue: draw what is invalid and show it.
  virtual void Paint(WindowHandle topLevel) = 0;
  // A top-level window was shown, hidden, moved, resized, reshaped, retitled, raised, or
  // destroyed (then it is no longer in the tree).
  virtual void TopLevelChanged(WindowHandle topLevel) = 0;
};

// Installs the display (null removes it); the caller keeps it alive while installed.
void InstallWindowDisplay(WindowDisplay* display);
WindowDisplay* InstalledWindowDisplay();

}  // namespace platform
