#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hid/VirtualKeyboard.h"

// The command lines that drive the virtual keyboard, as control clients send them.
namespace virtual_keyboard {

struct KeyboardCommand {
  enum class Kind {
    kPlug,
    kUnplug,
    kPress,
    kDown,
    kUp,
    kProfile,
    kEffect,
    kColorMode,
    kBrightness,
    kReport,
    kState,
    kLog,
    kClearLog,
    kQuit,
  };
  Kind kind = Kind::kState;
  std::uint8_t value = 0;            // the position, slot or level
  std::vector<std::uint8_t> report;  // for kReport
};

struct CommandAnswer {
  bool ok = false;
  std::string text;
};

// What the command lines are, for the program's help.
const std::string& CommandHelp();

// Checks one command line; false, with the answer to give in `error`, for an unknown
// command or bad arguments.
bool ParseCommand(std::string_view line, KeyboardCommand& command, std::string& error);

// Runs a checked command on the keyboard. "log" answers with the whole log and "quit" only
// with its word: serving the log in parts and stopping are the server's.
CommandAnswer RunCommand(tarnwick::VirtualKeyboard& keyboard, const KeyboardCommand& command);

}  // namespace virtual_keyboard
