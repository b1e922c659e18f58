/*
 * Reads one folder for the file dialog and builds the list it shows. It also offers two path
 * helpers that work on strings alone and never touch the disk. ListFolder gathers entries in
 * directory order and skips dot names, entries whose status cannot be read, and anything that is
 * neither a folder nor a regular file the filter matches. It then sorts folders before files, each
 * group by case-folded name. A read error during iteration throws away everything gathered, so the
 * listing is either complete with ok set or empty with error set.
 */
#include "platform/controls/FolderListing.h"

#include <algorithm>
#include <filesystem>

namespace platform {
namespace {

bool NameLess(const std::string& a, const std::string& b) {
  // Folds ASCII A-Z only; other bytes, UTF-8 ones included, compare by unsigned value, so "b"
  // sorts before "C" and "é" sorts after "z".
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [&lower](char x, char y) {
        return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
      });
}

}  // namespace

FolderListing ListFolder(const std::string& folder, const FileTypeFilter& filter) {
  FolderListing listing;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) {
    listing.error = error.message();
    return listing;
  }
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code statError;
    // status follows links, so a link to a folder is listed as a folder and a broken link fails
    // here and is dropped.
    const std::filesystem::file_status status = it->status(statError);
    if (statError) continue;
    FolderEntry entry;
    entry.name = name;
    if (std::filesystem::is_directory(status)) {
      entry.folder = true;
    } else if (std::filesystem::is_regular_file(status) && filter.Matches(name)) {
      std::error_code sizeError;
      entry.size = it->file_size(sizeError);
      // A size that cannot be read shows as 0 instead of dropping the file.
      if (sizeError) entry.size = 0;
    } else {
      continue;
    }
    listing.entries.push_back(std::move(entry));
  }
  if (error) {
    // A listing cut short is not returned: the entries read so far are dropped, only the error
    // remains, and ok stays false.
    listing.entries.clear();
    listing.error = error.message();
    return listing;
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) {
              // Returns true when a is the folder, which puts folders first.
              if (a.folder != b.folder) return a.folder;
              return NameLess(a.name, b.name);
            });
  listing.ok = true;
  return listing;
}

std::string ParentFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  // A name with no slash, such as "docs", lies in the current folder, so its parent is ".".
  if (slash == std::string::npos) return ".";
  // A slash at index 0 means the parent is the root, as in "/home" giving "/".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An absolute name ignores the folder entirely.
  if (!name.empty() && name[0] == '/') return name;
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace platform
