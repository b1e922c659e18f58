#pragma once

#include <string>

#include "platform/FileDescriptor.h"

namespace virtual_keyboard {

// The program's listening socket and its claim on the socket's path.
class ServerSocket {
 public:
  ServerSocket() = default;
  // Removes the socket file it made; the lock file stays, since removing it would let a later
  // program lock a new file while this one still held the old.
  ~ServerSocket();
  ServerSocket(const ServerSocket&) = delete;
  ServerSocket& operator=(const ServerSocket&) = delete;

  // Claims `path`. "<path>.lock" is held with flock for the object's life, so a second program
  // is refused even while the first is still between making and announcing its socket; a
  // socket file left by a program that is gone is replaced; the socket appears at `path`
  // already listening (it is bound under a temporary name and renamed over). False, with the
  // reason in `error`.
  bool Listen(const std::string& path, std::string& error);

  int Fd() const { return m_socket.Get(); }

 private:
  platform::FileDescriptor m_lock;
  platform::FileDescriptor m_socket;
  std::string m_path;
};

}  // namespace virtual_keyboard
