/*
 * Sets and reads the X keyboard auto-repeat delay through XKB, opening the display named by
 * DISPLAY for each call only and closing it afterwards. Levels 0 to 3 map to 250 to 1000 ms.
 */
#include "platform/desktop/RepeatDelay.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

#include "platform/DebugOutput.h"

namespace platform {
namespace {

constexpr int kDelayStepMs = 250;
constexpr int kLongestLevel = 3;

// A connection only for the moment of the change: the service keeps no display open while
// it idles, and a desktop that went away since the last change is simply not there.
Display* OpenSessionDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  return XOpenDisplay(name);
}

}  // namespace

int RepeatDelayLevelMs(int level) {
  // Out-of-range levels are clamped first: level 1 gives 500 ms, −5 gives 250 ms and 9 gives 1000
  // ms.
  return (std::clamp(level, 0, kLongestLevel) + 1) * kDelayStepMs;
}

bool SetKeyboardRepeatDelay(int level) {
  const int delayMs = RepeatDelayLevelMs(level);
  Display* display = OpenSessionDisplay();
  if (!display) {
    DebugTrace("repeat delay: %d ms asked for; no X11 display to set it on\n", delayMs);
    return false;
  }
  bool set = false;
  // major and minor carry the compiled XKB version into XkbQueryExtension, which fails when the
  // server lacks the extension.
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
    if (XkbDescPtr keyboard = XkbGetKeyboard(display, XkbControlsMask, XkbUseCoreKbd)) {
      // Only the repeat controls are fetched and sent back, so other keyboard controls keep their
      // values.
      if (XkbGetControls(display, XkbRepeatKeysMask, keyboard) == Success) {
        keyboard->ctrls->repeat_delay = static_cast<unsigned short>(delayMs);
        set = XkbSetControls(display, XkbRepeatKeysMask, keyboard);
      }
      XkbFreeKeyboard(keyboard, 0, True);
    }
  }
  // XSync waits until the server has handled the change before the connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  DebugTrace("repeat delay: %d ms %s\n", delayMs, set ? "set" : "refused by the display");
  return set;
}

std::optional<int> KeyboardRepeatDelayMs() {
  Display* display = OpenSessionDisplay();
  if (!display) return std::nullopt;
  unsigned int delay = 0;
  unsigned int interval = 0;
  // The delay comes back in milliseconds as the server reports it; the interval is read but not
  // returned.
  const bool read = XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval);
  XCloseDisplay(display);
  if (!read) return std::nullopt;
  return static_cast<int>(delay);
}

}  // namespace platform
