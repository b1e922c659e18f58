/*
 * Keeps named values as small files inside per-key folders under the application data folder.
 * FolderOf maps a backslash-separated key name to nested folders and refuses any component that
 * could leave the store. Open needs the folder to exist, while Create makes it. Every setter and
 * reader goes through Write, which replaces the file whole, or through Read, which has a size
 * limit.
 */
#include "platform/desktop/RegistryKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

#include "platform/Folders.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr char kStoreFolder[] = "pv37-registry/";
// Values are a few bytes; anything larger is not one of ours.
constexpr std::size_t kMaxValueBytes = 4096;

// A value or key component must stay a single file name inside the store.
bool IsPlainName(std::string_view name) {
  // Rejects "." and "..", and any '/' or NUL, so one component can never climb out of the store or
  // span two folders.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// "A\B" gives base + "pv37-registry/A/B/". An empty component, as in "A\\B" or a trailing '\',
// makes the whole result empty. An empty key name gives the store's own folder.
std::string RegistryKey::FolderOf(std::u16string_view keyName) {
  const std::string base = AppDataFolder();
  if (base.empty()) return {};
  std::string folder = base + kStoreFolder;
  std::string_view rest;
  const std::string name = Utf16ToUtf8(keyName);
  rest = name;
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view part = rest.substr(0, cut);
    if (!IsPlainName(part)) return {};
    folder.append(part).push_back('/');
    // The last component has no '\' after it, which ends the walk.
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return folder;
}

std::optional<RegistryKey> RegistryKey::Open(std::u16string_view keyName) {
  std::string folder = FolderOf(keyName);
  if (folder.empty() || !IsDirectory(folder)) return std::nullopt;
  return RegistryKey(std::move(folder));
}

std::optional<RegistryKey> RegistryKey::Create(std::u16string_view keyName) {
  std::string folder = FolderOf(keyName);
  if (folder.empty() || !EnsureFolder(folder)) return std::nullopt;
  return RegistryKey(std::move(folder));
}

// Writes a sibling ".new" file with mode 0600, then renames it over the value. A single write must
// take every byte. O_NOFOLLOW refuses a symlink at the temporary name. On any failure the
// temporary file is removed and the old value stays.
bool RegistryKey::Write(std::u16string_view name, const std::string& bytes) const {
  const std::string file = Utf16ToUtf8(name);
  if (!IsPlainName(file)) return false;
  const std::string path = m_folder + file;
  const std::string temporary = path + ".new";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Opens without following symlinks and accepts only a regular file of at most 4096 bytes. The
// buffer is one byte larger, so a file that grew after fstat reads as too long and is refused
// rather than cut short.
std::optional<std::string> RegistryKey::Read(std::u16string_view name) const {
  const std::string file = Utf16ToUtf8(name);
  if (!IsPlainName(file)) return std::nullopt;
  const int fd = open((m_folder + file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) <= kMaxValueBytes) {
    std::string buffer(kMaxValueBytes + 1, '\0');
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got >= 0 && static_cast<std::size_t>(got) <= kMaxValueBytes) {
      buffer.resize(static_cast<std::size_t>(got));
      bytes = std::move(buffer);
    }
  }
  close(fd);
  return bytes;
}

bool RegistryKey::SetString(std::u16string_view name, std::u16string_view value) const {
  return Write(name, Utf16ToUtf8(value));
}

bool RegistryKey::SetNumber(std::u16string_view name, std::uint32_t value) const {
  // The number is stored as decimal text, e.g. 300 becomes "300".
  return Write(name, std::to_string(value));
}

std::optional<std::u16string> RegistryKey::ReadString(std::u16string_view name) const {
  const std::optional<std::string> bytes = Read(name);
  if (!bytes) return std::nullopt;
  return Utf8ToUtf16(*bytes);
}

std::optional<std::uint32_t> RegistryKey::ReadNumber(std::u16string_view name) const {
  const std::optional<std::string> bytes = Read(name);
  if (!bytes) return std::nullopt;
  std::uint32_t value = 0;
  const char* end = bytes->data() + bytes->size();
  const auto [stop, error] = std::from_chars(bytes->data(), end, value);
  // Every byte must be consumed: "300" reads as 300, but "", "300\n", "-1" and anything above
  // 4294967295 give nullopt.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace platform
