#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace virtual_keyboard {

// How much may wait to be sent to one client. A program that stops reading its keyboard's
// events (stopped, or stuck in a long handler) falls this far behind and is then dropped, so
// it never holds the server or the other clients.
inline constexpr std::size_t kClientOutputLimit = 256 * 1024;

// The packets that wait for one client's socket to take them, sent without ever blocking.
class ClientOutput {
 public:
  enum class Result {
    kDone,      // sent, or waiting its turn
    kOverflow,  // the client is too far behind: more than kClientOutputLimit would wait
    kPeerGone,
  };

  // Sends `packet` at once when nothing waits before it and the socket takes it; otherwise
  // it waits behind the others.
  Result Push(int fd, std::vector<std::uint8_t> packet);
  // Sends what waits until the socket takes no more.
  Result Flush(int fd);
  bool Empty() const { return m_packets.empty(); }
  void Clear();

 private:
  std::deque<std::vector<std::uint8_t>> m_packets;
  std::size_t m_bytes = 0;
};

}  // namespace virtual_keyboard
