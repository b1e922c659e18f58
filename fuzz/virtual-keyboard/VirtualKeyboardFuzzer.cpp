// libFuzzer target for what the virtual keyboard program takes from its clients: command lines,
// run on a keyboard whose state and log are then printed, and the link's packets. The first
// byte picks the parser.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/AnswerStream.h"
#include "tools/virtual-keyboard/KeyboardCommand.h"
#include "tools/virtual-keyboard/KeyboardText.h"

namespace {

// Each line a command, as control clients send them one at a time.
void RunCommandLines(std::string_view text) {
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    virtual_keyboard::KeyboardCommand command;
    std::string error;
    if (!virtual_keyboard::ParseCommand(line, command, error)) continue;
    virtual_keyboard::AnswerStream answer;
    if (command.kind == virtual_keyboard::KeyboardCommand::Kind::kLog) {
      answer.StartLog(keyboard);
    } else {
      const virtual_keyboard::CommandAnswer result =
          virtual_keyboard::RunCommand(keyboard, command);
      answer.StartText(result.ok, result.text);
    }
    while (answer.Active()) {
      if (answer.Next(keyboard).size() > tarnwick::kMaxLinkPacket) __builtin_trap();
    }
  }
  virtual_keyboard::DescribeState(keyboard.State());
}

// Each record a device ID byte, then an 8-byte output report, as backends write them.
void ReceiveReports(std::span<const std::uint8_t> input) {
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  for (std::size_t offset = 0; offset + 9 <= input.size(); offset += 9) {
    keyboard.Receive(input[offset] % 6, input.subspan(offset + 1, 8));
  }
  virtual_keyboard::DescribeState(keyboard.State());
  const auto log = keyboard.Log();
  virtual_keyboard::DescribeLog(log, log.empty() ? 0 : log.front().timeNs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      RunCommandLines(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
      break;
    case 1:
      ReceiveReports(input);
      break;
    case 2: {
      tarnwick::LinkHeader header;
      std::span<const std::uint8_t> payload;
      if (tarnwick::DecodeLinkPacket(input, header, payload) &&
          (payload.data() < input.data() ||
           payload.data() + payload.size() > input.data() + input.size())) {
        __builtin_trap();
      }
      break;
    }
  }
  return 0;
}
