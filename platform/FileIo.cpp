/*
 * Wraps the POSIX calls behind reading and replacing files. ReadRegularFile chains OpenRegularFile
 * and ReadAll. ReplaceFile writes a temporary copy with WriteAll, settles its owner and mode,
 * syncs it and renames it over the target. LockWithin polls a non-blocking flock until a deadline.
 * Each function returns 0, an errno value or one of the negative codes, which FileErrorText turns
 * into a sentence.
 */
#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace platform {

namespace {

// Initial buffer size when fstat gives no size, and the smallest growth step.
constexpr std::size_t kReadStep = 65536;

// "/a/b" gives "/a"; a path without a slash gives "." and a file in the root gives "/".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Gives the new file the owner and group it must have; 0 or kOwnerNotKept.
int TakeOwnership(int fd, const std::string& path, const struct stat* previous) {
  if (previous != nullptr) {
    if (previous->st_uid == geteuid() && previous->st_gid == getegid()) return 0;
    if (::fchown(fd, previous->st_uid, previous->st_gid) == 0) return 0;
    // The owner may lack the file's group; an owner rewriting its own file is no risk.
    return previous->st_uid == geteuid() ? 0 : kOwnerNotKept;
  }
  struct stat folder {};
  // The folder's owner gets the file only when that is someone else and the folder lacks the
  // sticky bit.
  if (::stat(FolderOf(path).c_str(), &folder) == 0 && folder.st_uid != geteuid() &&
      (folder.st_mode & S_ISVTX) == 0) {
    // Only a writer allowed to give files away gets here with success; others keep theirs.
    (void)!::fchown(fd, folder.st_uid, folder.st_gid);
  }
  return 0;
}

}  // namespace

int OpenRegularFile(const std::string& path, FinalLink link, FileDescriptor& fd,
                    struct stat& info) {
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (link == FinalLink::kRefuse) flags |= O_NOFOLLOW;
  fd.Reset(::open(path.c_str(), flags));
  if (!fd.IsOpen()) return errno;
  if (::fstat(fd.Get(), &info) != 0) {
    const int error = errno;
    fd.Reset();
    return error;
  }
  // Tested on the open descriptor, so the file checked is the one that will be read.
  if (!S_ISREG(info.st_mode)) {
    fd.Reset();
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
  }
  return 0;
}

int ReadAll(int fd, std::size_t maxBytes, std::string& bytes) {
  struct stat info {};
  std::size_t expected = kReadStep;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    expected = std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1;
  std::string buffer(expected, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) {
      // A full buffer of maxBytes + 1 bytes proves the content exceeds the limit.
      if (used > maxBytes) return EFBIG;
      // Grows by at least kReadStep or half the current size, capped at maxBytes + 1 so one byte
      // over the limit is enough to detect it.
      buffer.resize(std::min(buffer.size() + std::max(kReadStep, buffer.size() / 2), maxBytes + 1));
    }
    const ssize_t n = ::read(fd, buffer.data() + used, buffer.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) return EFBIG;
  buffer.resize(used);
  bytes = std::move(buffer);
  return 0;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                    FinalLink link) {
  FileDescriptor fd;
  struct stat info {};
  if (const int error = OpenRegularFile(path, link, fd, info)) return error;
  return ReadAll(fd.Get(), maxBytes, bytes);
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* previous,
                mode_t newMode) {
  const std::string temporary = path + std::string(kReplacementSuffix);
  // A leftover of a crashed writer, perhaps another user's, must not be reused.
  ::unlink(temporary.c_str());
  // The copy starts at 0600, and the old mode is applied only after the owner and group have been
  // set.
  const mode_t createMode = previous != nullptr ? 0600 : newMode;
  FileDescriptor out(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode));
  if (!out.IsOpen()) return errno;
  int error = WriteAll(out.Get(), bytes);
  if (error == 0) error = TakeOwnership(out.Get(), path, previous);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
  // st_mode.
  if (error == 0 && previous != nullptr && ::fchmod(out.Get(), previous->st_mode & 07777) != 0)
    error = errno;
  // The data is synced before the rename makes it visible under the file's name.
  if (error == 0 && ::fdatasync(out.Get()) != 0) error = errno;
  if (error == 0 && ::close(out.Release()) != 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  // Any failure removes the temporary copy; the target changes only through a successful rename.
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

int LockWithin(int fd, int patienceMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  // flock cannot wait with a limit; a holder normally lets go within a few milliseconds,
  // so the pauses start short and grow.
  std::chrono::milliseconds pause{1};
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    // Only EWOULDBLOCK means another holder; any other error ends the wait at once.
    if (errno != EWOULDBLOCK) return errno;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return ETIMEDOUT;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    // Pauses run 1, 2, 4, ... ms up to 50, each cut short at the deadline.
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

std::string FileErrorText(int error) {
  if (error == kNotRegularFile) return "not a regular file";
  if (error == EFBIG) return "the file is too large";
  if (error == kOwnerNotKept) return "it belongs to another user, whose ownership cannot be kept";
  return std::strerror(error);
}

}  // namespace platform
