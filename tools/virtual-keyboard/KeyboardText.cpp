/*
 * Turns a virtual keyboard's kept state and its report log into readable text. DescribeState
 * writes one line per known fact, skips sleep and lighting when they are absent, and dumps the key
 * map and each macro block as hex through AppendHex. DescribeLog writes one line per logged
 * report, stamped with its time since a start point.
 */
#include "tools/virtual-keyboard/KeyboardText.h"

#include <algorithm>
#include <cstdio>

namespace virtual_keyboard {

using tarnwick::kKeyMapBytes;
using tarnwick::LoggedReport;
using tarnwick::VirtualKeyboardState;

namespace {

// Appends the bytes as two-digit uppercase hex, one space between them and none before the first,
// so {0x0A, 0xFF} appends "0A FF" and an empty span appends nothing. The 4-byte buffer holds " XX"
// plus its terminator.
void AppendHex(std::string& out, std::span<const std::uint8_t> bytes) {
  char buffer[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, i == 0 ? "%02X" : " %02X", bytes[i]);
    out += buffer;
  }
}

}  // namespace

std::string DescribeState(const VirtualKeyboardState& state) {
  std::string out = state.plugged ? "plugged: yes\n" : "plugged: no\n";
  char line[160];
  if (state.sleepEnabled) {
    std::snprintf(line, sizeof line, "sleep: %s\n", *state.sleepEnabled ? "on" : "off");
    out += line;
  }
  std::snprintf(line, sizeof line, "refreshes: %u\n", state.refreshCount);
  out += line;
  if (state.lighting) {
    std::snprintf(line, sizeof line,
                  "lighting: effect code %u, brightness %u, speed %u, colour option %u\n",
                  state.lighting->effectCode, state.lighting->brightness, state.lighting->speed,
                  state.lighting->colorOption);
    out += line;
  }
  if (state.keyMap) {
    out += "key map:";
    // The key map is printed 14 bytes to a row, and the last row takes what remains: a 30-byte map
    // would give rows of 14, 14 and 2.
    for (std::size_t row = 0; row < kKeyMapBytes; row += 14) {
      out += "\n  ";
      AppendHex(
          out,
          std::span(*state.keyMap).subspan(row, std::min<std::size_t>(14, kKeyMapBytes - row)));
    }
    out += "\n";
  }
  for (const auto& [position, block] : state.macros) {
    std::snprintf(line, sizeof line, "macro at position %u: repeat %u, events:", position,
                  (block[0] << 8) | block[1]);
    out += line;
    // Events are 3-byte groups after the count. All-zero groups are skipped, and a trailing group
    // shorter than 3 bytes is left out.
    for (std::size_t offset = 2; offset + 3 <= block.size(); offset += 3) {
      if (block[offset] == 0 && block[offset + 1] == 0 && block[offset + 2] == 0) continue;
      out += " ";
      AppendHex(out, std::span(block).subspan(offset, 3));
    }
    out += "\n";
  }
  return out;
}

std::string DescribeLog(std::span<const LoggedReport> reports, std::uint64_t startNs) {
  std::string out;
  char line[96];
  for (const LoggedReport& entry : reports) {
    // The time is milliseconds with three decimals, so 1,500,000 ns after startNs prints 1.500.
    std::snprintf(line, sizeof line, "%10.3f ms  id %u page %04X  ",
                  static_cast<double>(entry.timeNs - startNs) / 1e6, entry.deviceId,
                  entry.usagePage);
    out += line;
    // Only the first `length` bytes are shown, capped at the array's size, so a larger length
    // never reads past it.
    AppendHex(out, std::span(entry.bytes).first(std::min(entry.length, entry.bytes.size())));
    out += "\n";
  }
  return out;
}

}  // namespace virtual_keyboard
