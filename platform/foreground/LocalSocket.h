#pragma once

#include <string>
#include <string_view>

namespace platform {

// A stream connection to a compositor's Unix socket. Nothing on it waits longer than the
// given bound, so a compositor that hangs cannot hang the service.
class LocalSocket {
 public:
  LocalSocket() = default;
  ~LocalSocket() { Close(); }
  LocalSocket(LocalSocket&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  LocalSocket& operator=(LocalSocket&& other) noexcept;
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  // False, with the reason in `error` when given, when nothing listens at `path`.
  bool Connect(const std::string& path, std::string* error = nullptr);
  bool IsOpen() const { return m_fd >= 0; }
  void Close();

  // Writes everything within `timeoutMs`; false (and closed) when it could not.
  bool Send(std::string_view bytes, int timeoutMs);
  // Appends what has arrived without waiting (up to `limit` bytes in all); false once the
  // other side has closed or the connection failed.
  bool ReadAvailable(std::string& into, size_t limit);
  // Waits up to `timeoutMs` for more bytes and appends them; false at the end or on failure.
  bool ReadSome(std::string& into, int timeoutMs, size_t limit);

 private:
  int m_fd = -1;
};

}  // namespace platform
