#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/ButtonInfo.h"
#include "model/MacroEvent.h"

namespace model {

// The events of one macro as they are stored: always the whole block of
// kMaxEvents, the valid events first and the rest zero.
using MacroEventBlock = std::array<MacroEvent, kMaxEvents>;

// A macro in memory: the macro page's current macro. The name is also its
// file name without the extension.
struct Macro {
  std::u16string name;
  std::int32_t eventCount = 0;  // 0..kMaxEvents
  MacroEventBlock events{};
};

// Events of `events` that are not all zero, wherever they stand.
int CountNonEmptyEvents(std::span<const MacroEvent> events);

// A stored count brought into 0..kMaxEvents, so a damaged file can never make
// a reader look past the block.
int ClampEventCount(int count);

}  // namespace model
