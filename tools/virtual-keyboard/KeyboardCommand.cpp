/*
 * Turns one command line into a KeyboardCommand and runs it on a tarnwick::VirtualKeyboard.
 * ParseCommand splits the line on whitespace and checks the verb and its argument against the
 * kWords table, or reads the hexadecimal bytes of report. RunCommand then maps each kind onto
 * keyboard calls and a short answer text.
 */
#include "tools/virtual-keyboard/KeyboardCommand.h"

#include <sstream>

#include "platform/DecimalText.h"
#include "tools/virtual-keyboard/KeyboardText.h"

namespace virtual_keyboard {
namespace {

using Kind = KeyboardCommand::Kind;

const std::string kCommandHelp =
    "  plug | unplug\n"
    "  press <position> | down <position> | up <position>   (position = row * 14 + column)\n"
    "  profile <slot> | effect <0..10> | colormode <0..1> | brightness <0..4>\n"
    "  report <byte> ...   (an input report, hexadecimal bytes)\n"
    "  state | log | clear-log | quit   (the log keeps the last " +
    platform::DecimalTextUtf8(tarnwick::kLogCapacity) + " reports)\n";

// Narrowing to one byte cannot cut a value, since every max passed here is at most 255.
bool ParseNumber(const std::string& text, unsigned base, unsigned long max, std::uint8_t& value) {
  const auto parsed = platform::ParseUnsigned(text, max, base);
  if (!parsed) return false;
  value = static_cast<std::uint8_t>(*parsed);
  return true;
}

struct Word {
  const char* name;
  Kind kind;
  unsigned long max;  // the largest argument; 0 for a command without one
};

// A max of 0 marks a command without an argument; effect 11 is refused because effect allows at
// most 10.
constexpr Word kWords[] = {
    {"plug", Kind::kPlug, 0},
    {"unplug", Kind::kUnplug, 0},
    {"press", Kind::kPress, 119},
    {"down", Kind::kDown, 119},
    {"up", Kind::kUp, 119},
    {"profile", Kind::kProfile, 255},
    {"effect", Kind::kEffect, 10},
    {"colormode", Kind::kColorMode, 1},
    {"brightness", Kind::kBrightness, 4},
    {"state", Kind::kState, 0},
    {"log", Kind::kLog, 0},
    {"clear-log", Kind::kClearLog, 0},
    {"quit", Kind::kQuit, 0},
};

// Maps a keyboard call's false to the unplugged answer.
CommandAnswer Sent(bool sent) {
  if (sent) return {true, "sent\n"};
  return {false, "the keyboard is unplugged\n"};
}

}  // namespace

const std::string& CommandHelp() { return kCommandHelp; }

bool ParseCommand(std::string_view line, KeyboardCommand& command, std::string& error) {
  std::istringstream words{std::string(line)};
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  const auto cannot = [&] {
    error = "cannot do '" + std::string(line) + "'; commands:\n" + kCommandHelp;
    return false;
  };
  if (args.empty()) return cannot();
  // Reset so that report bytes or a value from an earlier parse never carry over.
  command = KeyboardCommand{};
  // report 0a FF gives bytes 0x0A and 0xFF; a bare report is not in kWords and gets the help text.
  if (args[0] == "report" && args.size() > 1) {
    command.kind = Kind::kReport;
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::uint8_t byte = 0;
      if (!ParseNumber(args[i], 16, 255, byte)) {
        error = "not a hexadecimal byte: " + args[i] + "\n";
        return false;
      }
      command.report.push_back(byte);
    }
    return true;
  }
  for (const Word& word : kWords) {
    if (args[0] != word.name) continue;
    command.kind = word.kind;
    // state alone passes, while state 1 is refused.
    if (word.max == 0) return args.size() == 1 ? true : cannot();
    if (args.size() != 2 || !ParseNumber(args[1], 10, word.max, command.value)) return cannot();
    return true;
  }
  return cannot();
}

CommandAnswer RunCommand(tarnwick::VirtualKeyboard& keyboard, const KeyboardCommand& command) {
  switch (command.kind) {
    case Kind::kPlug:
      keyboard.Plug();
      return {true, "plugged\n"};
    case Kind::kUnplug:
      keyboard.Unplug();
      return {true, "unplugged\n"};
    case Kind::kPress: {
      // The release is sent even when the press fails, and the answer counts as sent only when
      // both went out.
      const bool down = keyboard.PressKey(command.value, true);
      return Sent(keyboard.PressKey(command.value, false) && down);
    }
    case Kind::kDown:
      return Sent(keyboard.PressKey(command.value, true));
    case Kind::kUp:
      return Sent(keyboard.PressKey(command.value, false));
    case Kind::kProfile:
      return Sent(keyboard.SwitchProfile(command.value));
    case Kind::kEffect:
      return Sent(keyboard.ChangeEffect(command.value));
    case Kind::kColorMode:
      return Sent(keyboard.ChangeColorMode(command.value));
    case Kind::kBrightness:
      return Sent(keyboard.ChangeBrightness(command.value));
    case Kind::kReport:
      return Sent(keyboard.SendInputReport(command.report));
    case Kind::kState:
      return {true, DescribeState(keyboard.State())};
    case Kind::kLog: {
      const std::vector<tarnwick::LoggedReport> log = keyboard.Log();
      // Times are counted from the first report; an empty log uses 0.
      return {true, DescribeLog(log, log.empty() ? 0 : log.front().timeNs)};
    }
    case Kind::kClearLog:
      keyboard.ClearLog();
      return {true, "log cleared\n"};
    case Kind::kQuit:
      return {true, "stopping\n"};
  }
  // Reached only for a kind outside the enum.
  return {false, "\n"};
}

}  // namespace virtual_keyboard
