/*
 * Finds the folders the program uses: the per-user configuration folder, created when missing, and
 * the folder of the loaded module or executable. EnsureFolder creates each missing level of a
 * path.
 */
#include "platform/Folders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string FolderOf(const std::string& file) {
  const auto slash = file.rfind('/');
  // Keeps the trailing slash: "/opt/x/lib.so" gives "/opt/x/", and a name without a slash gives
  // "./".
  return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

std::string HomeFolder() {
  // Only an absolute HOME is used; otherwise the password database gives the home folder.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

bool EnsureFolder(const std::string& path) {
  struct stat st {};
  // Each slash after the first character ends a prefix, and the whole path comes last; e.g. "/a/b"
  // checks "/a" then "/a/b". New levels are made 0700, and EEXIST is accepted.
  for (std::size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    const std::string prefix = path.substr(0, pos);
    if (stat(prefix.c_str(), &st) == 0) continue;
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string AppDataFolder() {
  std::string base;
  // A relative XDG_CONFIG_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else {
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    base = WithSlash(home) + ".config";
  }
  base = WithSlash(base);
  // The path is returned even when the folder could not be made.
  EnsureFolder(base);
  return base;
}

std::string ModuleFolder(const void* address) {
  if (address) {
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname && *info.dli_fname) {
      char resolved[PATH_MAX];
      if (realpath(info.dli_fname, resolved)) return FolderOf(resolved);
    }
  }
  char exe[PATH_MAX];
  // readlink adds no terminator, so the length n bounds the string.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "./";
  return FolderOf(std::string(exe, static_cast<std::size_t>(n)));
}

}  // namespace platform
