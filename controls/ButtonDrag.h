#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Message.h"

namespace controls {

// A drag of a number between the skinned buttons of this thread. The payload travels as
// decimal text; a button registered as a drop target hears (through its parent) when a
// number of its range enters or leaves it and when it is dropped on it.
class ButtonDrag {
 public:
  // Starts a drag from `source`; a running one is cancelled first.
  static void Begin(platform::WindowHandle source, std::u16string payload);
  static bool Active();
  // The mouse is at `screen`: the target under it hears of an enter or a leave.
  static void MoveTo(platform::Point screen);
  // Ends the drag at `screen`; true when a target took the number.
  static bool Drop(platform::Point screen);
  // Ends the drag without a drop (a target the number was over hears it leave).
  static void Cancel();
};

// The number of a dragged payload, or nullopt when it is not decimal text.
std::optional<int> DraggedNumber(std::u16string_view payload);

}  // namespace controls
