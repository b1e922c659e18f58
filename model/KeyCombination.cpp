/*
 * Turns the four combination slots into the press and release events stored for a key, and sorts
 * stored events back into slots. Encoding grows the event list one filled slot at a time. Decoding
 * reads only the first half of the list, the presses.
 */
#include "model/KeyCombination.h"

#include <algorithm>

#include "model/ButtonInfo.h"
#include "model/FunctionCodes.h"
#include "platform/KeyCodeTable.h"

namespace model {

EncodedCombination EncodeKeyCombination(const KeyCombinationSlots& slots) {
  EncodedCombination result{};
  int pressed = 0;
  // Each pass moves the releases gathered so far two places to the right and puts the new press
  // and release between them. Ctrl then A goes from [Ctrl down, Ctrl up] to [Ctrl down, A down, A
  // up, Ctrl up].
  for (const std::uint16_t virtualKey : {slots.shift, slots.ctrl, slots.alt, slots.other}) {
    if (virtualKey == 0) continue;
    const std::uint8_t usage = platform::VirtualKeyToUsage(virtualKey);
    const int count = 2 * pressed;
    std::copy_backward(result.events + pressed, result.events + count, result.events + count + 2);
    result.events[pressed] = PackEvent(true, kCombinationEventDelay, usage);
    result.events[pressed + 1] = PackEvent(false, kCombinationEventDelay, usage);
    ++pressed;
  }
  result.eventCount = std::uint8_t(2 * pressed);
  result.code = pressed == 1 ? kCodeSingleKey : kCodeKeyCombination;
  return result;
}

KeyCombinationSlots DecodeKeyCombination(const ButtonInfo& button) {
  KeyCombinationSlots slots{};
  const int count = std::min<int>(button.eventCount, kMaxEvents);
  // Fewer than two events cannot hold a press and its release, so all slots stay empty.
  if (count <= 1) return slots;
  for (int i = 0; i < count / 2; ++i) {
    const std::uint16_t virtualKey = platform::UsageToVirtualKey(button.events[i].eventCode);
    // The left and right Windows virtual keys of Shift, Ctrl and Alt pick their slot. A later key
    // of the same kind overwrites an earlier one, and a usage with no virtual key is skipped.
    switch (virtualKey) {
      case 0:
        break;
      case 0xA0:
      case 0xA1:
        slots.shift = virtualKey;
        break;
      case 0xA2:
      case 0xA3:
        slots.ctrl = virtualKey;
        break;
      case 0xA4:
      case 0xA5:
        slots.alt = virtualKey;
        break;
      default:
        slots.other = virtualKey;
        break;
    }
  }
  return slots;
}

}  // namespace model
