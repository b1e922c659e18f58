/*
 * Wraps a nonblocking, close-on-exec Unix stream socket whose every wait goes through a bounded
 * poll. Any failed send, read or wait closes the descriptor, so IsOpen tells whether the
 * connection can still be used. A move hands over the descriptor and leaves the source at -1.
 */
#include "platform/foreground/LocalSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// True only when the descriptor became ready. EINTR restarts the poll with the full timeout; a
// timeout or other error gives false.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n == 1;
  }
}

}  // namespace

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

bool LocalSocket::Connect(const std::string& path, std::string* error) {
  Close();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must keep room for the terminating zero, so a path of exactly its size is refused.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    if (error) *error = "no usable socket path \"" + path + "\"";
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // A local stream connect completes at once or fails at once; it never stays in progress.
  if (connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (error) *error = "cannot connect to " + path + ": " + std::strerror(errno);
    Close();
    return false;
  }
  return true;
}

void LocalSocket::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

bool LocalSocket::Send(std::string_view bytes, int timeoutMs) {
  while (m_fd >= 0 && !bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE signal, and that
    // error closes the socket below.
    const ssize_t n = send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && WaitFor(m_fd, POLLOUT, timeoutMs)) {
      continue;
    } else {
      Close();
    }
  }
  return m_fd >= 0;
}

bool LocalSocket::ReadAvailable(std::string& into, size_t limit) {
  char buffer[16384];
  while (m_fd >= 0) {
    if (into.size() >= limit) {
      // A peer that floods us without end is not a compositor we can follow.
      Close();
      break;
    }
    // Never reads past the limit: with limit 10 and 8 bytes held, at most 2 are requested.
    const ssize_t n = recv(m_fd, buffer, std::min(sizeof buffer, limit - into.size()), 0);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return true;
    } else {
      Close();
    }
  }
  return false;
}

bool LocalSocket::ReadSome(std::string& into, int timeoutMs, size_t limit) {
  if (m_fd < 0) return false;
  const size_t before = into.size();
  // A timeout closes the socket, so the caller stops reading.
  if (!WaitFor(m_fd, POLLIN, timeoutMs)) {
    Close();
    return false;
  }
  const bool open = ReadAvailable(into, limit);
  // True while open, or when the peer closed but this call still brought new bytes; the following
  // call then returns false.
  return open || into.size() > before;
}

}  // namespace platform
