/*
 * Turns model records into plain English for the profile tool: keys by index, key functions with
 * their macros and combinations, and lighting settings. Raw codes are resolved through the model's
 * name tables and the platform key-code table. Codes with no known name fall back to their number.
 * Event counts and effect indexes are bounded before use, so out-of-range stored values change
 * only the wording.
 */
#include "PlainWords.h"

#include <cstdio>

#include "PrintableText.h"
#include "model/EffectTable.h"
#include "model/FixedText.h"
#include "model/FunctionCodes.h"
#include "model/KeyMatrix.h"
#include "model/KeyNameTable.h"
#include "model/LightInfoRules.h"
#include "platform/KeyCodeTable.h"
#include "platform/Text.h"

namespace {

std::string Quoted(std::u16string_view text) { return "\"" + Printable(text) + "\""; }

// Two uppercase hex digits with a 0x prefix; for example 10 gives "0x0A".
std::string Hex2(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// Event codes name keyboard usages, except the mouse buttons and movements.
std::string EventTargetName(std::uint8_t code) {
  // Movement and mouse codes are named here before the key table is tried.
  switch (code) {
    case model::kEventMoveDown:
      return "move down";
    case model::kEventMoveUp:
      return "move up";
    case model::kEventMoveLeft:
      return "move left";
    case model::kEventMoveRight:
      return "move right";
    case model::kEventMouseLeft:
    case model::kEventMouseRight:
    case model::kEventMouseMiddle:
      return platform::Utf16ToUtf8(model::MouseButtonEventName(code));
    default:
      break;
  }
  // Other codes go from usage to virtual key to key name; a usage with no virtual key is shown in
  // hex.
  const std::uint16_t virtualKey = platform::UsageToVirtualKey(code);
  return virtualKey != 0 ? platform::Utf16ToUtf8(model::KeyName(virtualKey, u""))
                         : "usage " + Hex2(code);
}

bool IsMovement(std::uint8_t code) {
  return code >= model::kEventMoveDown && code <= model::kEventMoveRight;
}

std::string EventText(const model::MacroEvent& event) {
  // The value is 15 bits wide: the low 7 bits of flagsAndHigh sit above valueLow, so 0x01 and 0x2C
  // give 256 + 44 = 300. The masked-off top bit is not part of the value.
  const unsigned value = (event.flagsAndHigh & 0x7Fu) << 8 | event.valueLow;
  const std::string target = EventTargetName(event.eventCode);
  // A movement prints its value as a distance in pixels; any other event prints as a press or a
  // release, with its value in milliseconds.
  if (IsMovement(event.eventCode)) return target + " " + std::to_string(value) + " px";
  const bool press = (event.flagsAndHigh & model::kEventPressFlag) != 0;
  return (press ? "press " : "release ") + target + " (" + std::to_string(value) + " ms)";
}

std::string EventsText(const model::ButtonInfo& key) {
  // eventCount is capped at kMaxEvents, so a larger stored count never reads more than that many
  // events.
  const int count = key.eventCount < model::kMaxEvents ? key.eventCount : model::kMaxEvents;
  std::string text = std::to_string(count) + (count == 1 ? " event" : " events");
  for (int i = 0; i < count; ++i) text += (i == 0 ? ": " : ", ") + EventText(key.events[i]);
  return text;
}

std::string CombinationText(const model::ButtonInfo& key) {
  const int count = key.eventCount < model::kMaxEvents ? key.eventCount : model::kMaxEvents;
  std::string text;
  // Only the first half of the events is named, rounding down; for example 4 events name the
  // targets of the first 2.
  for (int i = 0; i < count / 2; ++i)
    text += (text.empty() ? "" : " + ") + EventTargetName(key.events[i].eventCode);
  return text.empty() ? "no keys" : text;
}

std::string RepeatText(std::uint16_t repeat) {
  // 0xFFFF and 0 are named only by option number; 1 reads "played once", and 5 reads "played 5
  // times".
  if (repeat == 0xFFFF) return "repeat option 2";
  if (repeat == 0) return "repeat option 3";
  return repeat == 1 ? "played once" : "played " + std::to_string(repeat) + " times";
}

std::string FunctionName(std::int32_t code) {
  const model::NameKey name = model::FunctionNameKey(code);
  // A code with no name key is still printed, with its number.
  return name.key.empty() ? "Function code " + std::to_string(code) + " (no name)"
                          : HumanizeNameKey(name.key);
}

}  // namespace

// Strips a "LIGHT_" prefix, turns underscores into spaces and lowercases every character but the
// first; for example u"LIGHT_WAVE_FAST" gives "Wave fast".
std::string HumanizeNameKey(std::u16string_view key) {
  if (key.starts_with(u"LIGHT_")) key.remove_prefix(6);
  std::string text = Printable(key);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_')
      text[i] = ' ';
    else if (i > 0)
      text[i] = static_cast<char>(platform::AsciiLower(static_cast<char16_t>(text[i])));
  }
  return text;
}

std::string ColorText(std::uint32_t colorReference) {
  char text[16];
  // The colour reference holds red in its low byte and blue in its third byte, so they are printed
  // in that order as #RRGGBB; for example 0x00FF8000 gives #0080FF.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colorReference & 0xFF,
                (colorReference >> 8) & 0xFF, (colorReference >> 16) & 0xFF);
  return text;
}

std::string KeyIndexName(int keyIndex) {
  // An unused matrix position has no default key, so it is named by its index only.
  if (!model::IsKeyIndexUsed(keyIndex)) return "unused position " + std::to_string(keyIndex);
  const std::uint8_t usage = model::DefaultKeyUsage(keyIndex);
  // The Fn byte is named directly; every other position uses the name of its default key.
  const std::string name = usage == model::kFnKeyByte ? std::string("Fn") : EventTargetName(usage);
  return name + " (key " + std::to_string(keyIndex) + ")";
}

std::string FunctionText(const model::ButtonInfo& key) {
  // Only the disabled and assigned kinds are described; any other kind prints its raw numbers.
  if (key.kind == model::kKindDisabled) return "Disabled";
  if (key.kind != model::kKindAssigned)
    return "Unknown kind " + std::to_string(key.kind) + ", code " + std::to_string(key.code);
  std::string text = FunctionName(key.code);
  // Details are appended for each matching code; a code that matches none gives just the function
  // name.
  if (key.code == model::kCodeLaunchProgram)
    text += ": " + Quoted(model::FixedText(key.programPath));
  if (key.code == model::kCodeSingleKey || key.code == model::kCodeKeyCombination)
    text += ": " + CombinationText(key);
  if (model::IsMacroCode(key.code))
    text += ": " + Quoted(model::FixedText(key.macroName)) + ", " + RepeatText(key.repeat) + ", " +
            EventsText(key);
  return text;
}

std::string LightingText(const model::LightInfo& light) {
  // An effect index past the table is not looked up; the text says it is shown as the first
  // effect.
  std::string text = light.effect < model::kEffectCount
                         ? HumanizeNameKey(model::EffectInfoOf(light.effect).labelKey)
                         : std::string("No such effect, shown as the first");
  text += " (effect " + std::to_string(light.effect) + ")";
  // Any non-zero colour mode is described as a colour cycle.
  text += light.colorMode == 0 ? ", static colour" : ", colour cycle";
  text += ", brightness " + std::to_string(light.brightness) + " of " +
          std::to_string(model::kMaxBrightness);
  text += ", speed " + std::to_string(light.speed) + " of " + std::to_string(model::kMaxSpeed);
  text += ", colour " + ColorText(light.color);
  // colorOption is stored counting from 0 and shown counting from 1.
  text += ", colour choice " + std::to_string(light.colorOption + 1);
  const std::u16string_view spectrum = model::FixedText(light.spectrumName);
  text += spectrum.empty() ? ", no spectrum" : ", spectrum " + Quoted(spectrum);
  return text;
}
