/*
 * Looks up icon PNGs much like the freedesktop icon theme layout. It tries the desktop's
 * configured theme, then Adwaita and hicolor, each under every base folder from IconThemeFolders,
 * in order. Inside a theme, size folders are tried nearest size first and every context subfolder
 * is probed for name.png. Names are tried in the order given, before any further folder. When no
 * theme has a match, /usr/share/pixmaps is tried last.
 */
#include "controls/IconTheme.h"

#include <gio/gio.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace controls {

namespace {

namespace fs = std::filesystem;

// An unset variable reads as empty, the same as one set to an empty value.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The icon theme the desktop's settings name, when its settings schema is installed.
std::string DesktopIconTheme() {
  // Looking the schema up first avoids creating settings for a schema that is not installed, which
  // GSettings treats as fatal.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) return {};
  GSettingsSchema* schema =
      g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
  if (schema == nullptr) return {};
  std::string theme;
  if (g_settings_schema_has_key(schema, "icon-theme")) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    gchar* name = g_settings_get_string(settings, "icon-theme");
    if (name != nullptr) theme = name;
    g_free(name);
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return theme;
}

// "48x48" (or "48x48@2" for scaled folders, which are skipped) as its size.
std::optional<int> SizeFolder(std::string_view name) {
  const std::size_t x = name.find('x');
  if (x == std::string_view::npos || x == 0 || name.substr(0, x) != name.substr(x + 1))
    return std::nullopt;
  int size = 0;
  for (char c : name.substr(0, x)) {
    if (c < '0' || c > '9' || size > 4096) return std::nullopt;
    size = size * 10 + (c - '0');
  }
  return size;
}

// Larger pictures scale down better than small ones scale up.
int Distance(int folderSize, int wanted) {
  // Wanting 32, a 48 folder scores 16 but a 24 folder scores 32, so the larger folder is tried
  // first.
  return folderSize >= wanted ? folderSize - wanted : (wanted - folderSize) * 4;
}

std::string FindInTheme(const fs::path& theme, const std::vector<std::string>& names, int size) {
  std::error_code error;
  std::vector<std::pair<int, fs::path>> folders;
  // The error-code overloads make a missing theme folder an empty listing instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(theme, error)) {
    const std::optional<int> folderSize = SizeFolder(entry.path().filename().string());
    if (folderSize && entry.is_directory(error)) folders.emplace_back(*folderSize, entry.path());
  }
  // std::sort is not stable, so folders at equal distance may come in any order.
  std::sort(folders.begin(), folders.end(), [size](const auto& a, const auto& b) {
    return Distance(a.first, size) < Distance(b.first, size);
  });
  // Names form the outer loop, so a more specific name in a distant size beats a generic name at
  // the exact size.
  for (const std::string& name : names) {
    for (const auto& [folderSize, folder] : folders) {
      for (const fs::directory_entry& context : fs::directory_iterator(folder, error)) {
        const fs::path file = context.path() / (name + ".png");
        if (fs::is_regular_file(file, error)) return file.string();
      }
    }
  }
  return {};
}

}  // namespace

// Per-user folders come first: $XDG_DATA_HOME/icons or else ~/.local/share/icons, then ~/.icons.
// Each $XDG_DATA_DIRS entry follows with /icons appended, using /usr/local/share and /usr/share
// when it is unset.
std::vector<std::string> IconThemeFolders() {
  std::vector<std::string> folders;
  const std::string dataHome = Environment("XDG_DATA_HOME");
  const std::string home = Environment("HOME");
  if (!dataHome.empty()) {
    folders.push_back(dataHome + "/icons");
  } else if (!home.empty()) {
    folders.push_back(home + "/.local/share/icons");
  }
  if (!home.empty()) folders.push_back(home + "/.icons");
  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  std::string_view rest = dataDirs;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) folders.push_back(std::string(folder) + "/icons");
    // The last piece has no colon, so rest becomes empty and the loop ends. Empty pieces from "::"
    // are skipped above.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return folders;
}

std::string FindIconFile(const std::vector<std::string>& names, int size) {
  // With no names there is nothing to find, so the settings and folders are not read.
  if (names.empty()) return {};
  std::vector<std::string> themes;
  const std::string desktop = DesktopIconTheme();
  if (!desktop.empty()) themes.push_back(desktop);
  // The fallbacks are added only when the desktop's theme is not already one of them, so no theme
  // is searched twice.
  for (const char* fallback : {"Adwaita", "hicolor"}) {
    if (std::find(themes.begin(), themes.end(), fallback) == themes.end())
      themes.emplace_back(fallback);
  }
  const std::vector<std::string> folders = IconThemeFolders();
  for (const std::string& theme : themes) {
    for (const std::string& folder : folders) {
      const std::string found = FindInTheme(fs::path(folder) / theme, names, size);
      if (!found.empty()) return found;
    }
  }
  std::error_code error;
  for (const std::string& name : names) {
    const fs::path pixmap = fs::path("/usr/share/pixmaps") / (name + ".png");
    if (fs::is_regular_file(pixmap, error)) return pixmap.string();
  }
  return {};
}

}  // namespace controls
