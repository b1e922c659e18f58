#include "platform/RuntimeFolder.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Folders.h"

namespace platform {

namespace {

// The longest name of a socket the programs make in the folder ("virtual-keyboard.new", the
// name the virtual keyboard's socket is bound under before it is renamed into place;
// "<pid>.sock"); the kernel limits a socket's whole path to sun_path.
constexpr std::size_t kLongestSocketName = 20;
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Without XDG_RUNTIME_DIR the folder lies in the user's own cache folder, where nobody
// else can create it first (a fixed name under /tmp could be taken by another user). The
// host's name keeps machines that share a home folder apart.
std::string FallbackFolder() {
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    cache = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    cache = WithSlash(home) + ".cache";
  } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    cache = WithSlash(user->pw_dir) + ".cache";
  } else {
    return {};
  }
  char host[HOST_NAME_MAX + 1] = {};
  gethostname(host, sizeof host - 1);
  for (char* c = host; *c != '\0'; ++c)
    if (*c == '/') *c = '_';
  EnsureFolder(WithSlash(cache));
  return WithSlash(cache) + "Tolvane PV37 runtime on " + host + "/";
}

std::string RuntimeFolderPath() {
  const char* base = std::getenv("XDG_RUNTIME_DIR");
  if (base != nullptr && base[0] == '/') return WithSlash(base) + "Tolvane PV37/";
  return FallbackFolder();
}

}  // namespace

RuntimeFolderResult CheckRuntimeFolder(uid_t userId) {
  const std::string path = RuntimeFolderPath();
  if (path.empty())
    return {"", "there is no runtime folder: XDG_RUNTIME_DIR is unset and no home folder is known"};
  const std::string quoted = "runtime folder \"" + path + "\"";
  if (path.size() + kLongestSocketName > kMaxSocketPath) {
    return {"", "the " + quoted + " is too long for the sockets in it (" +
                    std::to_string(path.size()) + " bytes; a socket's path can have " +
                    std::to_string(kMaxSocketPath) + " with its name)"};
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return {"", "cannot create the " + quoted + ": " + std::strerror(errno)};
  }
  // lstat, not stat, and without the trailing '/' that would follow a link: a link
  // planted in a shared folder must not lead us elsewhere.
  const std::string name = path.substr(0, path.size() - 1);
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) {
    return {"", "cannot examine the " + quoted + ": " + std::strerror(errno)};
  }
  if (!S_ISDIR(info.st_mode)) {
    return {"", "the " + quoted + " is not a folder; refusing to use it"};
  }
  if (info.st_uid != userId) {
    return {"", "the " + quoted + " belongs to user " + std::to_string(info.st_uid) +
                    ", not to this user (" + std::to_string(userId) + "); refusing to use it"};
  }
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return {"",
            "the " + quoted + " is open to other users (mode " + mode + "); refusing to use it"};
  }
  return {path, ""};
}

std::string RuntimeFolder() {
  RuntimeFolderResult result = CheckRuntimeFolder(getuid());
  if (!result.error.empty()) std::fprintf(stderr, "pv37: %s\n", result.error.c_str());
  return result.path;
}

}  // namespace platform
