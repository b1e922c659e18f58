/*
 * Sets up and repairs a profile's LightInfo record and carries out the lighting page's resets.
 * Defaults come from the slot row or, for the service, from fixed values; the two helpers choose
 * between them so every function applies the same rule. RepairLightInfo adds the colour and name
 * checks to RepairLightSettings.
 */
#include "model/LightInfoRules.h"

#include <cstring>

#include "model/EffectTable.h"
#include "model/FixedText.h"
#include "model/LightDefaults.h"

namespace model {

namespace {

std::uint8_t DefaultEffectFrom(LightDefaultsFrom from, int slotIndex) {
  return from == LightDefaultsFrom::Service ? 0 : DefaultEffect(slotIndex);
}

std::uint8_t DefaultColorModeFrom(LightDefaultsFrom from, int slotIndex) {
  return from == LightDefaultsFrom::Service ? 1 : DefaultColorMode(slotIndex);
}

}  // namespace

void ResetLightInfo(LightInfo& light, int slotIndex, LightDefaultsFrom from) {
  // Zeroing first leaves the colour, colour option and reserved byte at 0 and the spectrum name
  // empty.
  std::memset(&light, 0, sizeof light);
  light.effect = DefaultEffectFrom(from, slotIndex);
  light.colorMode = DefaultColorModeFrom(from, slotIndex);
  light.brightness = kMaxBrightness;
  light.speed = kMaxSpeed;
}

void RepairLightSettings(LightInfo& light, int slotIndex, LightDefaultsFrom from) {
  // Each out-of-range field is replaced on its own and fields in range are kept. A colour option
  // above 7 goes back to 0, and a brightness above 4 becomes 4.
  if (light.effect > kLastStoredEffect) light.effect = DefaultEffectFrom(from, slotIndex);
  if (light.colorMode > kMaxColorMode) light.colorMode = DefaultColorModeFrom(from, slotIndex);
  if (light.brightness > kMaxBrightness) light.brightness = kMaxBrightness;
  if (light.speed > kMaxSpeed) light.speed = kMaxSpeed;
  if (light.colorOption > kMaxColorOption) light.colorOption = 0;
}

void RepairLightInfo(LightInfo& light, int slotIndex, LightDefaultsFrom from) {
  RepairLightSettings(light, slotIndex, from);
  // A colour of 0 is taken as unset, so a freshly reset record gets the slot's colour here.
  if (light.color == 0 || light.color > kMaxColor) light.color = DefaultColor(slotIndex);
  // Writing the last unit guarantees the name ends within the record, whatever the file held.
  light.spectrumName[kSpectrumNameUnits - 1] = u'\0';
}

void ResetLightColor(LightInfo& light, int slotIndex) { light.color = DefaultColor(slotIndex); }

void ResetLighting(LightInfo& light, int slotIndex) {
  // The colour mode and colour stay as they were; only the effect comes from the slot row, never
  // from the service values.
  light.effect = DefaultEffect(slotIndex);
  light.brightness = kMaxBrightness;
  light.speed = kResetButtonSpeed;
  light.colorOption = 0;
}

void SetSpectrumName(LightInfo& light, std::u16string_view name) {
  SetFixedText(light.spectrumName, name);
}

std::u16string_view SpectrumName(const LightInfo& light) { return FixedText(light.spectrumName); }

}  // namespace model
