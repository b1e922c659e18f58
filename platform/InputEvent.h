#pragma once

#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "platform/Message.h"

namespace platform {

// Mouse and keyboard input as a display backend reports it. It waits in the queue as it
// came and is routed to a window only when fetched, so the capture, focus and hover that
// earlier input set up decide where it goes.
struct InputEvent {
  enum class Kind : std::uint8_t {
    kMouseMove,
    kButton,
    kWheel,
    kMouseLeft,
    kKey,
    kText,
    kComposition
  };
  Kind kind = Kind::kMouseMove;
  WindowHandle topLevel = 0;
  Point point;   // in the top-level window
  Point screen;  // where the mouse is on the screen
  bool rightButton = false;
  bool down = false;
  int wheelDelta = 0;
  std::uint8_t usage = 0;  // the key's USB usage
  bool repeat = false;
  std::u16string text;
  std::size_t compositionCursor = 0;  // UTF-16 units into `text`
};

}  // namespace platform
