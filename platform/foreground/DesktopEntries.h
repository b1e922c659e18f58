#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

// What a desktop file says about the program it starts.
struct DesktopEntry {
  std::string exec;            // the Exec line as written
  std::string startupWmClass;  // StartupWMClass, empty when absent
};

// Reads the [Desktop Entry] group of a desktop file's text; nothing when it has none.
std::optional<DesktopEntry> ParseDesktopEntry(std::string_view text);

// The file name of the program an Exec line starts: its first word (quotes and escapes
// undone), past "env" and its NAME=value settings.
std::string ProgramOfExec(std::string_view exec);

// The "applications" folders of the desktop's data folders, the user's own first.
std::vector<std::string> ApplicationFolders();

// Turns a Wayland app id (or an X11 window class) into the name the link tables are matched
// by, for desktops that name a window's program without its process: the program started by
// "<app id>.desktop", or by the desktop file whose StartupWMClass is the app id; the app id
// itself when no desktop file claims it. Answers are kept, since they rarely change.
class DesktopEntries {
 public:
  explicit DesktopEntries(std::vector<std::string> folders = ApplicationFolders());
  std::string MatchNameOfApp(const std::string& appId);

 private:
  std::optional<std::string> ExecOfFile(const std::string& path) const;
  std::optional<std::string> FindExec(const std::string& appId) const;

  std::vector<std::string> m_folders;
  std::map<std::string, std::string> m_known;
};

// The program behind a window that a desktop names by process, by app id, or both; the
// process wins since it names Wine and Proton games by their Windows executable.
std::optional<ForegroundProgram> ProgramOfWindow(int pid, const std::string& appId,
                                                 DesktopEntries& entries,
                                                 const std::string& procRoot);

}  // namespace platform
