/*
 * Gives message numbers to names shared by every process using the same runtime folder. The names
 * are kept one per line in a file there, and a name's number is kFirstRegisteredMessage plus its
 * line index. Register checks its cached copy of the lines first. Otherwise it rereads the file
 * under the file lock and appends the name if it is new and room remains. Names compare without
 * case.
 */
#include "platform/MessageRegistry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileIo.h"
#include "platform/MessageIds.h"
#include "platform/ProcessLink.h"
#include "platform/Text.h"

namespace platform {

namespace {

// The range is inclusive at both ends, hence the +1.
constexpr std::size_t kCapacity = kLastRegisteredMessage - kFirstRegisteredMessage + 1;

// Far more than the names of every number take; a larger file is not ours to trust.
constexpr std::size_t kMaxRegistryBytes = 4u << 20;
// A process stopped while registering must not stop every other process's start.
constexpr int kLockPatienceMs = 2000;

bool WriteAllAt(int fd, const std::string& bytes, off_t offset) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + written, bytes.size() - written,
                             offset + static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, so the loop cannot spin.
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// "a\nb\n" gives {a, b}, with no empty name after the final newline. "a\n\nb" gives {a, "", b}, so
// an empty line keeps its index and later numbers do not shift.
std::vector<std::string_view> SplitRegisteredNames(std::string_view bytes) {
  std::vector<std::string_view> names;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    names.push_back(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return names;
}

MessageRegistry& MessageRegistry::Instance() {
  static MessageRegistry registry;
  return registry;
}

std::uint32_t MessageRegistry::NumberFromCache(std::string_view name) const {
  for (std::size_t i = 0; i < m_names.size() && i < kCapacity; ++i) {
    if (EqualsNoCase(m_names[i], name)) {
      return kFirstRegisteredMessage + static_cast<std::uint32_t>(i);
    }
  }
  // 0 means the name was not found.
  return 0;
}

std::uint32_t MessageRegistry::Register(std::u16string_view name) {
  const std::string utf8 = Utf16ToUtf8(name);
  // A newline, CR or NUL would break the one-name-per-line format.
  if (utf8.empty() || utf8.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) {
    return 0;
  }
  const std::string folder = ProcessLink::Instance().Folder();
  if (folder.empty()) return 0;

  std::lock_guard lock(m_mutex);
  // The cache belongs to one folder and is emptied when the folder changes.
  if (folder != m_folder) {
    m_names.clear();
    m_folder = folder;
  }
  if (const std::uint32_t cached = NumberFromCache(utf8)) return cached;

  const std::string path = folder + "RegisteredMessages";
  const FileDescriptor fd(
      open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600));
  struct stat info {};
  if (!fd.IsOpen() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  std::uint32_t number = 0;
  std::string bytes;
  // If the lock is not taken within the patience, or the file cannot be read within the size
  // limit, the result is 0.
  if (LockWithin(fd.Get(), kLockPatienceMs) == 0 &&
      ReadAll(fd.Get(), kMaxRegistryBytes, bytes) == 0) {
    m_names.clear();
    for (const std::string_view line : SplitRegisteredNames(bytes)) m_names.emplace_back(line);
    number = NumberFromCache(utf8);
    if (number == 0 && m_names.size() < kCapacity) {
      // A last line without a newline gets one first. For example, "a\nb" plus c writes "\nc\n" at
      // offset 3, and c gets kFirstRegisteredMessage + 2.
      const bool terminated = bytes.empty() || bytes.back() == '\n';
      const std::string line = (terminated ? "" : "\n") + utf8 + "\n";
      if (WriteAllAt(fd.Get(), line, static_cast<off_t>(bytes.size()))) {
        // The number is given and cached only once the whole line is written.
        number = kFirstRegisteredMessage + static_cast<std::uint32_t>(m_names.size());
        m_names.push_back(utf8);
      }
    }
  }
  return number;
}

}  // namespace platform
