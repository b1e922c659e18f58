/*
 * Client side of the control link. It connects as a control client, sends one command packet, then
 * reads reply packets until the end marker, handing each part to the caller's output or collecting
 * it. The returned flags tell apart "no program at the path", "answer cut off" and the command's
 * own success.
 */
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"

#include <poll.h>

#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/hid/VirtualLink.h"

namespace virtual_keyboard {

using tarnwick::LinkHeader;
using tarnwick::LinkType;

ControlAnswer SendVirtualKeyboardCommand(const std::string& socketPath,
                                         const std::string& commandLine,
                                         const AnswerOutput& output) {
  ControlAnswer answer;
  const platform::FileDescriptor fd(
      tarnwick::ConnectToVirtualKeyboard(socketPath, LinkType::kHelloControl));
  if (!fd.IsOpen()) return answer;
  answer.reached = true;
  LinkHeader command{};
  command.type = static_cast<std::uint8_t>(LinkType::kCommand);
  // A command longer than one packet's payload is cut to fit, not split.
  const std::string line = commandLine.substr(0, tarnwick::kMaxLinkPayload);
  if (!tarnwick::SendLinkPacket(
          fd.Get(), command,
          std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()))) {
    return answer;
  }
  std::vector<std::uint8_t> packet;
  LinkHeader header;
  std::span<const std::uint8_t> payload;
  for (;;) {
    pollfd ready{fd.Get(), POLLIN, 0};
    // Each packet gets its own timeout, so a long answer that keeps arriving never times out. A
    // silence of kAnswerPatienceMs or a failed receive returns with complete still false.
    if (poll(&ready, 1, kAnswerPatienceMs) <= 0 ||
        !tarnwick::ReceiveLinkPacket(fd.Get(), packet, header, payload)) {
      return answer;
    }
    if (header.type == static_cast<std::uint8_t>(LinkType::kReply)) {
      const std::string_view part(reinterpret_cast<const char*>(payload.data()), payload.size());
      if (output) {
        output(part, header.result != 0);
      } else {
        answer.text += part;
      }
    } else if (header.type == static_cast<std::uint8_t>(LinkType::kReplyEnd)) {
      answer.complete = true;
      // An end result of zero means the command succeeded.
      answer.ok = header.result == 0;
      return answer;
    }
  }
}

}  // namespace virtual_keyboard
