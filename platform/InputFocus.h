#pragma once

#include "platform/Message.h"

// The calling thread's keyboard focus, mouse capture and active window. Each change
// tells the windows involved, as calls: WM_KILLFOCUS (wParam = the new focus) then
// WM_SETFOCUS (wParam = the old one); WM_CAPTURECHANGED (lParam = the new capture) to the
// window losing the capture; WM_ACTIVATE (WA_INACTIVE / WA_ACTIVE, lParam = the other).

namespace platform {

// The previous focus; a window of another thread or none (0) leaves the focus as it was.
WindowHandle SetFocus(WindowHandle window);
WindowHandle FocusWindow();

// Mouse messages go to the capture window, wherever the mouse is, until released.
WindowHandle SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle CaptureWindow();

WindowHandle SetActiveWindow(WindowHandle topLevel);
WindowHandle ActiveWindow();

// Ends a move by the caption, if one runs; the mouse released, for instance.
void EndCaptionDrag();

}  // namespace platform
