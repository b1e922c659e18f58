#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/WindowTree.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"

namespace platform {

// Where composed top-level windows end up: a real screen or memory. Every call comes from
// the thread that opened the display.
class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  // Makes the backend's window match the tree's state of a top-level window: created when
  // first shown, hidden, minimised, moved, resized, retitled, reshaped, kept on top.
  virtual void Sync(WindowHandle topLevel, const WindowState& state) = 0;
  // The top-level window is gone.
  virtual void Forget(WindowHandle topLevel) = 0;
  // Shows the part `area` of a freshly composed frame.
  virtual void Present(WindowHandle topLevel, const Bitmap& frame, const Region& area) = 0;
  virtual void ShowCursor(Cursor cursor) = 0;
  // Where the caret of the focused window is (the top-level window's coordinates), so the
  // input method puts its candidate list beside it.
  virtual void SetTextInputArea(WindowHandle topLevel, const Rect& area) = 0;
  virtual Size ScreenSize() const = 0;
  virtual std::u16string ClipboardText() const = 0;
  virtual void SetClipboardText(std::u16string_view text) = 0;
};

}  // namespace platform
