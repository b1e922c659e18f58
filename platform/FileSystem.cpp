/*
 * Resolves paths whose names differ in case from the names on disk, one component at a time, and
 * reads whole files through that resolution.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/FileIo.h"
#include "platform/Text.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat, so a dangling link still counts as present and is kept as written.
  return lstat(path.c_str(), &st) == 0;
}

// Finds an entry of `folder` whose name equals `name` without regard to case.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  // An empty folder stands for a relative path's first component, looked up in the current folder.
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    if (EqualsNoCase(std::string_view(entry->d_name), name)) {
      // When several entries differ only in case, the first in readdir order wins.
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ResolvePathNoCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string resolved;
  std::size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  // <= lets the last component run too; e.g. "/a/B" keeps "/a", then tries "/a/B" and takes "/a/b"
  // when only that exists.
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string component = path.substr(pos, next - pos);
    if (!component.empty()) {
      std::string candidate = resolved + component;
      if (!Exists(candidate)) {
        const auto match = MatchInFolder(resolved, component);
        if (!match) return path;
        candidate = resolved + *match;
      }
      resolved = candidate;
    }
    if (next < path.size()) resolved += '/';
    pos = next + 1;
  }
  return resolved;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  std::string bytes;
  const int error = ReadRegularFile(ResolvePathNoCase(path), maxBytes, bytes);
  if (error != 0) {
    // kNotRegularFile is negative, so errno gets EINVAL in its place.
    errno = error == kNotRegularFile ? EINVAL : error;
    return std::nullopt;
  }
  return bytes;
}

}  // namespace platform
