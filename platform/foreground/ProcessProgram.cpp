#include "platform/foreground/ProcessProgram.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Text.h"

namespace platform {
namespace {

// A command line longer than this is cut; the Windows executable comes first in practice.
constexpr size_t kCommandLineLimit = 128 * 1024;

}  // namespace

std::string ReadProcFile(const std::string& path, size_t limit) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  std::string data;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buffer[4096];
    while (data.size() < limit) {
      const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - data.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      data.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fd);
  return data;
}

namespace {

std::string ReadLink(const std::string& path) {
  char buffer[4096];
  const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  std::string target(buffer, static_cast<size_t>(n));
  // A running program whose file was replaced (a game updated while it runs) keeps its name.
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target;
}

bool EndsWithExe(std::string_view argument) {
  return argument.size() > 4 && EqualsNoCase(argument.substr(argument.size() - 4), ".exe");
}

// Wine's loaders are "wine", "wine64", "wine-preloader" and "wine64-preloader", in Proton's
// copies as well.
bool IsWineLoader(std::string_view executable) { return executable.starts_with("wine"); }

}  // namespace

std::string_view FileNameOf(std::string_view path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string WindowsExecutableOf(std::string_view commandLine) {
  size_t start = 0;
  while (start < commandLine.size()) {
    size_t end = commandLine.find('\0', start);
    if (end == std::string_view::npos) end = commandLine.size();
    const std::string_view argument = commandLine.substr(start, end - start);
    if (EndsWithExe(argument)) return std::string(FileNameOf(argument));
    start = end + 1;
  }
  return {};
}

std::optional<ForegroundProgram> ProgramOfProcess(int pid, const std::string& procRoot) {
  if (pid <= 0) return std::nullopt;
  const std::string folder = procRoot + "/" + std::to_string(pid) + "/";
  const std::string executable = std::string(FileNameOf(ReadLink(folder + "exe")));
  const std::string commandLine = ReadProcFile(folder + "cmdline", kCommandLineLimit);

  std::string name;
  if (executable.empty() || IsWineLoader(executable)) name = WindowsExecutableOf(commandLine);
  if (name.empty()) name = executable;
  // Without a readable executable link (another user's process), its first argument.
  if (name.empty()) name = std::string(FileNameOf(commandLine.substr(0, commandLine.find('\0'))));
  if (name.empty()) return std::nullopt;
  return ForegroundProgram{pid, Utf8ToUtf16(name)};
}

}  // namespace platform
