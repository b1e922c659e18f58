#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Message.h"
#include "platform/desktop/FileTypeFilter.h"

namespace platform {

// An open or save dialog's question.
struct FileDialogRequest {
  WindowHandle owner = 0;
  bool save = false;
  std::u16string title;  // empty: "Open" or "Save As"
  std::vector<FileTypeFilter> filters;
  std::size_t currentFilter = 0;
  std::string folder;       // where it opens; empty: the current folder
  std::u16string fileName;  // the name a save proposes
};

// Asks the user for a file to open or a place to save, modal over the owner (disabled while
// it is open): the desktop's own chooser through the XDG desktop portal when the session has
// one, otherwise the plain dialog of our own. The chosen path, or nothing when the user
// cancelled. A save names a file that may exist (the user agreed to replace it); an open names
// one that existed when chosen.
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request);

// While set, ShowFileDialog shows nothing and returns what this answers (tests script the
// user this way). Returns the answer it replaced; an empty one shows dialogs again.
using FileDialogAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;
FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer);

}  // namespace platform
