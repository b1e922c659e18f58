#include "tools/virtual-keyboard/VirtualKeyboardControl.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/hid/VirtualLink.h"

namespace virtual_keyboard {

using tarnwick::LinkHeader;
using tarnwick::LinkType;

ControlAnswer SendVirtualKeyboardCommand(const std::string& socketPath,
                                         const std::string& commandLine) {
  ControlAnswer answer;
  const int fd = tarnwick::ConnectToVirtualKeyboard(socketPath, LinkType::kHelloControl);
  if (fd < 0) return answer;
  answer.reached = true;
  LinkHeader command{};
  command.type = static_cast<std::uint8_t>(LinkType::kCommand);
  const std::string line = commandLine.substr(0, tarnwick::kMaxLinkPayload);
  if (tarnwick::SendLinkPacket(
          fd, command,
          std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()))) {
    std::vector<std::uint8_t> packet;
    LinkHeader header;
    std::span<const std::uint8_t> payload;
    while (tarnwick::ReceiveLinkPacket(fd, packet, header, payload)) {
      if (header.type == static_cast<std::uint8_t>(LinkType::kReply)) {
        answer.text.append(payload.begin(), payload.end());
      } else if (header.type == static_cast<std::uint8_t>(LinkType::kReplyEnd)) {
        answer.ok = header.result == 0;
        break;
      }
    }
  }
  close(fd);
  return answer;
}

}  // namespace virtual_keyboard
