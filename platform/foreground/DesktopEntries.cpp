/*
 * Turns an app id or window class into a program name by reading desktop files from the XDG
 * "applications" folders. ParseDesktopEntry reads Exec and StartupWMClass from the [Desktop Entry]
 * group, and ProgramOfExec takes the file name of the program an Exec line starts. DesktopEntries
 * first looks for "<appId>.desktop" in each folder, then scans the folders for a file whose name,
 * or whose StartupWMClass, matches the app id without regard to case, and keeps each answer.
 * ProgramOfWindow tries the process first and falls back to this name, with pid 0.
 */
#include "platform/foreground/DesktopEntries.h"

#include <dirent.h>

#include <cstdlib>
#include <sstream>

#include "platform/Text.h"
#include "platform/foreground/ProcessProgram.h"

namespace platform {
namespace {

// The first limit caps the bytes read from one desktop file; the second caps how many answers are
// kept before the cache is emptied.
constexpr size_t kDesktopFileLimit = 256 * 1024;
constexpr size_t kKnownAppsLimit = 512;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A trailing carriage return is also removed, so files with CRLF line ends read the same.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Splits an Exec line into words, undoing the quoting desktop files use.
std::vector<std::string> ExecWords(std::string_view exec) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < exec.size()) {
    while (i < exec.size() && exec[i] == ' ') ++i;
    if (i >= exec.size()) break;
    std::string word;
    // Inside quotes, a backslash takes the next character as it is, so "a\"b" gives a"b. The
    // closing quote is skipped by ++i. An unquoted word runs to the next space.
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        word += exec[i];
      }
      ++i;
    } else {
      while (i < exec.size() && exec[i] != ' ') word += exec[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text) {
  std::optional<DesktopEntry> entry;
  bool inGroup = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // For a last line with no newline, end is npos: substr takes the rest and the whole text is
    // consumed.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group stops keys from being read until [Desktop Entry] appears again. A repeated
      // group adds to the first entry, and later keys override earlier ones.
      inGroup = line == "[Desktop Entry]";
      if (inGroup && !entry) entry.emplace();
      continue;
    }
    if (!inGroup) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "Exec") entry->exec = value;
    if (key == "StartupWMClass") entry->startupWmClass = value;
  }
  return entry;
}

std::string ProgramOfExec(std::string_view exec) {
  const auto words = ExecWords(exec);
  size_t first = 0;
  // For example, "env FOO=1 BAR=2 /usr/bin/app %U" skips env and both settings and gives "app".
  if (first < words.size() && FileNameOf(words[first]) == "env") {
    ++first;
    while (first < words.size() && words[first].find('=') != std::string::npos) ++first;
  }
  return first < words.size() ? std::string(FileNameOf(words[first])) : std::string();
}

std::vector<std::string> ApplicationFolders() {
  std::vector<std::string> folders;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // XDG_DATA_HOME counts only when it is absolute; otherwise HOME/.local/share is used. Each
  // folder ends in a slash, so file names can be appended to it directly.
  if (dataHome && *dataHome == '/') {
    folders.push_back(std::string(dataHome) + "/applications/");
  } else if (home && *home) {
    folders.push_back(std::string(home) + "/.local/share/applications/");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  // The standard defaults apply when XDG_DATA_DIRS is unset or empty. Relative and empty entries
  // are skipped.
  std::stringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && dir.front() == '/') folders.push_back(dir + "/applications/");
  }
  return folders;
}

DesktopEntries::DesktopEntries(std::vector<std::string> folders) : m_folders(std::move(folders)) {}

std::optional<std::string> DesktopEntries::ExecOfFile(const std::string& path) const {
  const auto entry = ParseDesktopEntry(ReadProcFile(path, kDesktopFileLimit));
  if (!entry) return std::nullopt;
  return entry->exec;
}

std::optional<std::string> DesktopEntries::FindExec(const std::string& appId) const {
  // An app id containing a slash could name a path outside the folders, so it gets no answer.
  if (appId.find('/') != std::string::npos) return std::nullopt;
  for (const auto& folder : m_folders) {
    // The first folder wins, so the user's own file takes precedence over the system's.
    if (auto exec = ExecOfFile(folder + appId + ".desktop")) return exec;
  }
  // X11 classes are often capitalised where the desktop file is not, and programs that name
  // their windows otherwise say so with StartupWMClass.
  for (const auto& folder : m_folders) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    std::optional<std::string> found;
    while (const dirent* file = readdir(dir)) {
      const std::string_view name = file->d_name;
      if (!name.ends_with(".desktop")) continue;
      const std::string path = folder + file->d_name;
      // The name without its 8-character ending is compared without regard to case, so the class
      // "Editor" matches "editor.desktop".
      const bool sameName = EqualsNoCase(name.substr(0, name.size() - 8), appId);
      const auto entry = ParseDesktopEntry(ReadProcFile(path, kDesktopFileLimit));
      // The first match, in folder order and then the order readdir gives, is taken.
      if (entry && (sameName || EqualsNoCase(entry->startupWmClass, appId))) {
        found = entry->exec;
        break;
      }
    }
    closedir(dir);
    if (found) return found;
  }
  return std::nullopt;
}

std::string DesktopEntries::MatchNameOfApp(const std::string& appId) {
  // Failures are kept as well, as the app id itself, so a missing desktop file is searched for
  // only once.
  if (const auto known = m_known.find(appId); known != m_known.end()) return known->second;
  const auto exec = FindExec(appId);
  std::string name = exec ? ProgramOfExec(*exec) : std::string();
  if (name.empty()) name = appId;
  // When full, the whole cache is cleared instead of dropping single entries.
  if (m_known.size() >= kKnownAppsLimit) m_known.clear();
  m_known.emplace(appId, name);
  return name;
}

std::optional<ForegroundProgram> ProgramOfWindow(int pid, const std::string& appId,
                                                 DesktopEntries& entries,
                                                 const std::string& procRoot) {
  // The process wins; the app id is used only when the process gives no program, and the result
  // then carries pid 0.
  if (auto program = ProgramOfProcess(pid, procRoot)) return program;
  if (appId.empty()) return std::nullopt;
  return ForegroundProgram{0, Utf8ToUtf16(entries.MatchNameOfApp(appId))};
}

}  // namespace platform
