/*
 * Translates between function codes and the bytes the keyboard's key map carries, using one 31-row
 * table, and picks the byte to write for a key's assignment. KeyMapByteFor tries the table before
 * the key's own event or the macro byte, so a function that has a row is never sent as a macro.
 */
#include "model/KeyMapBytes.h"

#include <array>

#include "model/ButtonInfo.h"
#include "model/FunctionCodes.h"

namespace model {

namespace {

constexpr std::uint8_t kPlayMacroByte = 0xCD;

// Codes 289..291 all carry 0xC7, and 321 and 353 share 0xC4 (likewise 0xC5 and 0xC6). Reading a
// byte back therefore yields the later code, so 0xC7 gives 291.
constexpr std::array<CodeByte, kCodeByteRowCount> kRows = {{
    {261, 0xF7}, {262, 0xF8}, {260, 0xF9}, {289, 0xC7}, {290, 0xC7}, {291, 0xC7}, {321, 0xC4},
    {322, 0xC5}, {323, 0xC6}, {353, 0xC4}, {354, 0xC5}, {355, 0xC6}, {384, 0xFE}, {223, 0xDF},
    {219, 0xDB}, {417, 0xCE}, {418, 0xCF}, {420, 0xD5}, {419, 0xD0}, {423, 0xD2}, {424, 0xD1},
    {421, 0xD3}, {422, 0xD4}, {452, 0xA7}, {455, 0xA5}, {453, 0xA6}, {454, 0xA8}, {449, 0xAB},
    {450, 0xAA}, {451, 0xA9}, {482, 0xB8},
}};

}  // namespace

std::span<const CodeByte, kCodeByteRowCount> CodeToByteTable() { return kRows; }

std::uint8_t KeyMapByteOfCode(std::int32_t code) {
  for (const CodeByte& row : kRows) {
    if (row.code == code) return row.keyMapByte;
  }
  return 0;
}

// The scan continues after a match so that the last row wins. No row carries 0, so 0 can stand for
// no function.
std::int32_t CodeOfKeyMapByte(std::uint8_t keyMapByte) {
  std::int32_t code = 0;
  for (const CodeByte& row : kRows) {
    if (row.keyMapByte == keyMapByte) code = row.code;
  }
  return code;
}

std::uint8_t KeyMapByteFor(const ButtonInfo& button, std::uint8_t defaultUsage) {
  if (button.kind == kKindDisabled) return 0;
  if (button.kind != kKindAssigned) return defaultUsage;
  if (const std::uint8_t fromTable = KeyMapByteOfCode(button.code); fromTable != 0)
    return fromTable;
  // A single key stores its usage as the first event's code, which goes into the map directly. An
  // empty first event falls through to the switch, whose default keeps the key's own byte.
  if (button.code == kCodeSingleKey && button.events[0].eventCode != 0) {
    return button.events[0].eventCode;
  }
  switch (button.code) {
    case kCodeKeyCombination:
    case kCodeWindowsDesktop:
    case kCodeWindowsZoomIn:
    case kCodeWindowsZoomOut:
      return kPlayMacroByte;
    case kCodeDisable:
      return 0;
    default:
      return IsMacroCode(button.code) ? kPlayMacroByte : defaultUsage;
  }
}

}  // namespace model
