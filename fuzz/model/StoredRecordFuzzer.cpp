// Feeds arbitrary bytes through everything that reads a stored LightInfo or
// ButtonInfo: a profile file can hold any bytes in its blocks.
#include <cstdlib>
#include <cstring>

#include "model/ButtonInfo.h"
#include "model/EffectTable.h"
#include "model/FixedText.h"
#include "model/FunctionCodes.h"
#include "model/KeyCombination.h"
#include "model/KeyMapBytes.h"
#include "model/KeyMatrix.h"
#include "model/LightInfoRules.h"
#include "platform/KeyCodeTable.h"
#include "platform/KeyboardLayout.h"

namespace {

// Aborts so that the fuzzer records any broken rule as a crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Input shorter than the record leaves the remaining fields zero.
void ReadLight(const std::uint8_t* data, std::size_t size) {
  model::LightInfo light{};
  std::memcpy(&light, data, size < sizeof light ? size : sizeof light);
  // The slot ranges over -1..6: a first byte of 0 gives -1 and 9 gives 0, and an empty input gives
  // 0.
  const int slot = size > 0 ? data[0] % 8 - 1 : 0;
  // The low bit of the second byte picks which defaults the repair uses.
  model::RepairLightInfo(light, slot,
                         size > 1 && (data[1] & 1) ? model::LightDefaultsFrom::Service
                                                   : model::LightDefaultsFrom::SlotRow);
  // After repair every field must lie within its stored range, whatever bytes came in.
  Check(light.effect <= model::kLastStoredEffect && light.colorMode <= model::kMaxColorMode);
  Check(light.brightness <= model::kMaxBrightness && light.speed <= model::kMaxSpeed);
  Check(light.colorOption <= model::kMaxColorOption);
  Check(light.color != 0 && light.color <= model::kMaxColor);
  // The effect must map to a known device code and offer at least one color, including effects
  // 12..14 that have no table row.
  Check(model::SpectrumName(light).size() < std::size_t(model::kSpectrumNameUnits));
  Check(model::DeviceEffectCode(light.effect) != 0);
  Check(model::EffectColorChoices(light.effect) > 0);
}

// Reads the same bytes again, now as a ButtonInfo.
void ReadButton(const std::uint8_t* data, std::size_t size) {
  model::ButtonInfo button{};
  std::memcpy(&button, data, size < sizeof button ? size : sizeof button);
  // The lengths must stay within the arrays even when a field has no terminator.
  Check(model::FixedText(button.programPath).size() <= std::size_t(model::kPathUnits));
  Check(model::FixedText(button.iconPath).size() <= std::size_t(model::kPathUnits));
  Check(model::FixedText(button.macroName).size() <= std::size_t(model::kMacroNameUnits));
  const model::KeyCombinationSlots slots = model::DecodeKeyCombination(button);
  const model::EncodedCombination encoded = model::EncodeKeyCombination(slots);
  // Re-encoding decoded combination slots may yield at most two events per slot.
  Check(encoded.eventCount <= 2 * model::kCombinationSlotCount);
  // reserved2, taken modulo the index count, serves as a fuzzed key index.
  model::KeyMapByteFor(button, model::DefaultKeyUsage(button.reserved2 % model::kKeyIndexCount));
  model::FunctionNameKey(button.code);
  model::FunctionGroupOf(button.code);
  for (const model::MacroEvent& event : button.events) {
    const model::UnpackedEvent unpacked = model::UnpackEvent(event);
    const model::MacroEvent again =
        model::PackEvent(unpacked.press, unpacked.value, unpacked.eventCode);
    // Unpacking then packing must reproduce every event byte for byte.
    Check(std::memcmp(&again, &event, sizeof event) == 0);
    // These conversions need only not crash; their results are not checked.
    platform::VirtualKeyToUsage(platform::UsageToVirtualKey(event.eventCode));
  }
}

}  // namespace

// Sets the "us" layout once, before any input, so every run converts key codes under the same
// layout.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetKeyboardLayout("us");
  return 0;
}

// The same bytes are read both as a light record and as a button record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadLight(data, size);
  ReadButton(data, size);
  return 0;
}
