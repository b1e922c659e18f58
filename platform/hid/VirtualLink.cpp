/*
 * Frames the virtual keyboard link's packets as a 20-byte header, copied bytewise in host byte
 * order, followed by at most kMaxLinkPayload payload bytes. Whole packets move over a seqpacket
 * socket with one send or one recv each. ConnectToVirtualKeyboard opens a connection and sends the
 * hello packet, which must come first. OpenedPacket fills a header from an interface descriptor so
 * the interface can be announced.
 */
#include "platform/hid/VirtualLink.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/FileDescriptor.h"
#include "platform/RuntimeFolder.h"
#include "platform/hid/HidBackend.h"

namespace tarnwick {

std::vector<std::uint8_t> EncodeLinkPacket(const LinkHeader& header,
                                           std::span<const std::uint8_t> payload) {
  // The caller's payloadLength is ignored and replaced by the real payload size. For example, 8
  // payload bytes make a 28-byte packet.
  if (payload.size() > kMaxLinkPayload) return {};
  std::vector<std::uint8_t> packet(sizeof header + payload.size());
  LinkHeader sized = header;
  sized.payloadLength = static_cast<std::uint16_t>(payload.size());
  std::memcpy(packet.data(), &sized, sizeof sized);
  if (!payload.empty()) std::memcpy(packet.data() + sizeof sized, payload.data(), payload.size());
  return packet;
}

bool DecodeLinkPacket(std::span<const std::uint8_t> packet, LinkHeader& header,
                      std::span<const std::uint8_t>& payload) {
  if (packet.size() < sizeof header) return false;
  std::memcpy(&header, packet.data(), sizeof header);
  // The payload is cut to the smaller of the stated length and the bytes actually present, so a
  // header that claims more than arrived cannot reach past the packet.
  payload = packet.subspan(
      sizeof header, std::min<std::size_t>(header.payloadLength, packet.size() - sizeof header));
  return true;
}

bool SendLinkPacket(int socket, const LinkHeader& header, std::span<const std::uint8_t> payload) {
  const std::vector<std::uint8_t> packet = EncodeLinkPacket(header, payload);
  if (packet.empty()) return false;
  ssize_t sent;
  do {
    // MSG_NOSIGNAL turns a vanished peer into a failed send instead of a SIGPIPE. Anything short
    // of the full packet size counts as failure.
    sent = send(socket, packet.data(), packet.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(packet.size());
}

bool ReceiveLinkPacket(int socket, std::vector<std::uint8_t>& packet, LinkHeader& header,
                       std::span<const std::uint8_t>& payload) {
  // A receive of 0 bytes, as when the peer closes, is too short for a header and returns false.
  // The payload points into `packet` and is valid only until the vector changes.
  packet.resize(kMaxLinkPacket);
  ssize_t n;
  do {
    n = recv(socket, packet.data(), packet.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;
  return DecodeLinkPacket(std::span<const std::uint8_t>(packet.data(), static_cast<std::size_t>(n)),
                          header, payload);
}

int ConnectToVirtualKeyboard(const std::string& socketPath, LinkType hello) {
  sockaddr_un address{};
  // The path and its terminating NUL must fit in sun_path, hence the >= check.
  if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  // Connecting without blocking: a program that takes no new connections (out of descriptors)
  // fails the attempt at once instead of holding the caller until it accepts again.
  platform::FileDescriptor fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd.IsOpen() ||
      connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return -1;
  }
  // Once connected, the socket is switched back to blocking, so later sends and receives on it
  // wait.
  const int flags = fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return -1;
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(hello);
  if (!SendLinkPacket(fd.Get(), header, {})) return -1;
  // Release passes ownership to the caller, who must close the descriptor. Every earlier return
  // lets fd close it.
  return fd.Release();
}

LinkHeader OpenedPacket(const HidInterfaceInfo& info) {
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(LinkType::kOpened);
  header.deviceId = info.deviceId;
  header.vendorId = info.vendorId;
  header.productId = info.productId;
  header.usagePage = info.usagePage;
  header.usage = info.usage;
  header.firmwareVersion = info.firmwareVersion;
  return header;
}

// Empty when there is no runtime folder, and ConnectToVirtualKeyboard rejects an empty path.
std::string VirtualKeyboardSocketPath() {
  const std::string folder = platform::RuntimeFolder();
  return folder.empty() ? std::string() : folder + "virtual-keyboard";
}

}  // namespace tarnwick
