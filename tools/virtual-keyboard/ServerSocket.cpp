/*
 * Claims a Unix socket path for a single server. A non-blocking flock on "<path>.lock" refuses a
 * second process, and the pid written into that file lets the refused one name the holder. The
 * listening socket is bound under "<path>.new" and renamed onto the path, so it appears there
 * already listening. Listen keeps the lock and socket descriptors only when every step succeeds,
 * and the destructor unlinks the path only when it holds a socket.
 */
#include "tools/virtual-keyboard/ServerSocket.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/DecimalText.h"
#include "platform/FileIo.h"

namespace virtual_keyboard {
namespace {

// Room for the connections that arrive while the server is busy with one command.
constexpr int kListenBacklog = 64;
// The most lock-file bytes read to name the holder; a pid line fits well within it.
constexpr std::size_t kLockFileLimit = 64;

// Rejects a path that would not fit in sun_path together with its NUL, because the copy below
// includes the terminator.
bool MakeAddress(const std::string& path, sockaddr_un& address) {
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Who holds the lock, as the holder wrote it ("another virtual keyboard (process 42)").
std::string Holder(int lockFd) {
  std::string text;
  // The read starts at offset 0. If the read or the parse fails, the holder is named without a
  // process number.
  if (lseek(lockFd, 0, SEEK_SET) == 0 && platform::ReadAll(lockFd, kLockFileLimit, text) == 0) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Text that is not a number up to 1<<30 gets the generic name.
    if (const auto pid = platform::ParseUnsigned(text, 1u << 30)) {
      return "another virtual keyboard (process " +
             platform::DecimalTextUtf8(static_cast<std::int64_t>(*pid)) + ")";
    }
  }
  return "another virtual keyboard";
}

}  // namespace

ServerSocket::~ServerSocket() {
  if (m_socket.IsOpen()) unlink(m_path.c_str());
}

bool ServerSocket::Listen(const std::string& path, std::string& error) {
  const std::string staged = path + ".new";
  sockaddr_un address;
  sockaddr_un stagedAddress;
  if (!MakeAddress(path, address) || !MakeAddress(staged, stagedAddress)) {
    error = path.empty() ? "no usable socket path" : "the socket path is too long: " + path;
    return false;
  }
  platform::FileDescriptor lock(
      open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.IsOpen()) {
    error = SystemError("cannot open " + path + ".lock");
    return false;
  }
  // A lock held elsewhere fails at once with EWOULDBLOCK instead of waiting.
  if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? Holder(lock.Get()) + " is already running at " + path
                                 : SystemError("cannot lock " + path + ".lock");
    return false;
  }
  const std::string pid = platform::DecimalTextUtf8(getpid()) + "\n";
  // Truncating first clears a longer pid left by an earlier holder: without it, "42\n" written
  // over "12345\n" would read "42\n45\n".
  if (ftruncate(lock.Get(), 0) != 0 || pwrite(lock.Get(), pid.data(), pid.size(), 0) < 0) {
    error = SystemError("cannot write " + path + ".lock");
    return false;
  }

  // Holding the lock, whatever is at the path was left by a program that is gone; only a
  // socket is ours to replace.
  struct stat existing {};
  if (lstat(path.c_str(), &existing) == 0 && !S_ISSOCK(existing.st_mode)) {
    error = path + " is there and is not a socket; remove it first";
    return false;
  }
  platform::FileDescriptor listening(
      socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listening.IsOpen()) {
    error = SystemError("cannot make a socket");
    return false;
  }
  // A staged name left by a program that died mid-start would make bind fail.
  unlink(staged.c_str());
  if (bind(listening.Get(), reinterpret_cast<const sockaddr*>(&stagedAddress),
           sizeof stagedAddress) != 0 ||
      listen(listening.Get(), kListenBacklog) != 0) {
    error = SystemError("cannot listen at " + staged);
    unlink(staged.c_str());
    return false;
  }
  // rename replaces an old socket file at the path in one step.
  if (rename(staged.c_str(), path.c_str()) != 0) {
    error = SystemError("cannot put the socket at " + path);
    unlink(staged.c_str());
    return false;
  }
  // The members are set only here. After a failed Listen the object holds neither lock nor socket,
  // and the destructor unlinks nothing.
  m_lock = std::move(lock);
  m_socket = std::move(listening);
  m_path = path;
  return true;
}

}  // namespace virtual_keyboard
