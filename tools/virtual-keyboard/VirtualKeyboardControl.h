#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace virtual_keyboard {

// How long a command waits for the next part of its answer before it gives up on the program.
inline constexpr int kAnswerPatienceMs = 10000;

struct ControlAnswer {
  bool reached = false;   // false when no virtual keyboard program answers at the path
  bool complete = false;  // false when the program went away or fell silent mid-answer
  bool ok = false;
  std::string text;  // the answer, unless it went to the caller's output
};

// Takes the parts of an answer as they arrive; `failure` tells an error text from a result.
using AnswerOutput = std::function<void(std::string_view part, bool failure)>;

// Sends one command line to a running virtual keyboard program and waits for its answer,
// which goes to `output` part by part when one is given (a long log is printed as it comes)
// and is collected in `text` otherwise.
ControlAnswer SendVirtualKeyboardCommand(const std::string& socketPath,
                                         const std::string& commandLine,
                                         const AnswerOutput& output = {});

}  // namespace virtual_keyboard
