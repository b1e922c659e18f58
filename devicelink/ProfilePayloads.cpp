/*
 * Builds the two payloads the keyboard stores for a standard layer: one macro block per key and
 * the key map. MacroBlockFor picks a block by the record's code alone. Recorded macros keep their
 * repeat and events, and key combinations keep their events but play once. Three host shortcuts
 * are built as modifier down, key down, key up, modifier up, and any other code gives no block.
 * KeyMapFor fills every position with its key's default usage, then overwrites each used key's
 * position with the byte its record maps to.
 */
#include "devicelink/ProfilePayloads.h"

#include <algorithm>

#include "model/FunctionCodes.h"
#include "model/KeyMapBytes.h"
#include "model/KeyMatrix.h"

namespace devicelink {

namespace {

// A function code that the keyboard plays as one modifier held around one key.
struct Shortcut {
  std::int32_t code;
  std::uint8_t modifier;
  std::uint8_t key;
};
// MacroBlockFor takes the first row whose code matches, and each row becomes four events.
constexpr Shortcut kShortcuts[] = {
    {model::kCodeWindowsDesktop, 0xE3, 0x07},  // left Windows + D
    {model::kCodeWindowsZoomIn, 0xE0, 0xC0},   // left Ctrl + 0xC0
    {model::kCodeWindowsZoomOut, 0xE0, 0xC1},  // left Ctrl + 0xC1
};

// A press carries kEventPressFlag in the first field and a release leaves it zero; the middle
// field is zero in both.
model::MacroEvent Press(std::uint8_t usage) { return {model::kEventPressFlag, 0, usage}; }
model::MacroEvent Release(std::uint8_t usage) { return {0, 0, usage}; }

// Only the first `count` events are written, so the rest keep whatever the caller's block held,
// which is zero for the value-initialized blocks of MacroBlockFor.
void CopyEvents(const model::ButtonInfo& button, KeyMacroBlock& block) {
  // A damaged count never reads past the record's 80 events.
  const int count = std::min<int>(button.eventCount, model::kMaxEvents);
  std::copy_n(button.events, count, block.events);
}

}  // namespace

std::optional<KeyMacroBlock> MacroBlockFor(const model::ButtonInfo& button) {
  // Zero-filled so that unused event records and unset repeat bytes are zero in every branch.
  KeyMacroBlock block{};
  if (model::IsMacroCode(button.code)) {
    // The repeat is split high byte first: for example, repeat 300 (0x012C) gives repeatHigh 0x01
    // and repeatLow 0x2C.
    block.repeatHigh = static_cast<std::uint8_t>(button.repeat >> 8);
    block.repeatLow = static_cast<std::uint8_t>(button.repeat & 0xFF);
    CopyEvents(button, block);
    return block;
  }
  if (button.code == model::kCodeKeyCombination) {
    // Combinations always play once (repeat 0x0001), whatever the record's repeat field holds.
    block.repeatLow = 1;
    CopyEvents(button, block);
    return block;
  }
  for (const Shortcut& shortcut : kShortcuts) {
    if (button.code != shortcut.code) continue;
    block.repeatLow = 1;
    // For the desktop row this gives E3 down, 07 down, 07 up, E3 up, and events 4 and up stay
    // zero.
    block.events[0] = Press(shortcut.modifier);
    block.events[1] = Press(shortcut.key);
    block.events[2] = Release(shortcut.key);
    block.events[3] = Release(shortcut.modifier);
    return block;
  }
  return std::nullopt;
}

KeyMap KeyMapFor(std::span<const model::ButtonInfo, model::kButtonInfoCount> standardLayer) {
  KeyMap keyMap{};
  // Positions that no key index maps to stay zero from the value-initialization above.
  for (int i = 0; i < model::kButtonInfoCount; ++i)
    keyMap.keys[model::KeyPositionOf(i)] = model::DefaultKeyUsage(i);
  for (int i = 0; i < model::kButtonInfoCount; ++i) {
    // Indexes without a key share Esc's position; their records must never change Esc.
    if (!model::IsKeyIndexUsed(i)) continue;
    // The returned byte replaces the default written in the first pass.
    keyMap.keys[model::KeyPositionOf(i)] =
        model::KeyMapByteFor(standardLayer[i], model::DefaultKeyUsage(i));
  }
  return keyMap;
}

}  // namespace devicelink
