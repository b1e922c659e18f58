/*
 * Queues packets for one client socket and sends them in order without blocking. Push sends at
 * once only when nothing is queued, otherwise it queues behind the rest up to kClientOutputLimit
 * bytes, and Flush drains the queue while the socket accepts.
 */
#include "tools/virtual-keyboard/ClientOutput.h"

#include <errno.h>
#include <sys/socket.h>

namespace virtual_keyboard {
namespace {

enum class Send { kSent, kFull, kGone };

Send SendNow(int fd, const std::vector<std::uint8_t>& packet) {
  for (;;) {
    // One packet goes whole or not at all on a packet socket.
    if (send(fd, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) {
      return Send::kSent;
    }
    // An interrupted send is retried; a full buffer gives kFull and any other error kGone, with
    // MSG_NOSIGNAL turning a closed peer into an error instead of SIGPIPE.
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? Send::kFull : Send::kGone;
  }
}

}  // namespace

ClientOutput::Result ClientOutput::Push(int fd, std::vector<std::uint8_t> packet) {
  if (m_packets.empty()) {
    switch (SendNow(fd, packet)) {
      case Send::kSent:
        return Result::kDone;
      case Send::kGone:
        return Result::kPeerGone;
      case Send::kFull:
        break;
    }
  }
  // With 250 KiB waiting, a 10 KiB packet would exceed 256 KiB: it is not queued and the caller
  // gets kOverflow.
  if (m_bytes + packet.size() > kClientOutputLimit) return Result::kOverflow;
  m_bytes += packet.size();
  m_packets.push_back(std::move(packet));
  return Result::kDone;
}

ClientOutput::Result ClientOutput::Flush(int fd) {
  while (!m_packets.empty()) {
    switch (SendNow(fd, m_packets.front())) {
      case Send::kSent:
        m_bytes -= m_packets.front().size();
        m_packets.pop_front();
        break;
      case Send::kFull:
        return Result::kDone;
      case Send::kGone:
        return Result::kPeerGone;
    }
  }
  return Result::kDone;
}

void ClientOutput::Clear() {
  m_packets.clear();
  m_bytes = 0;
}

}  // namespace virtual_keyboard
