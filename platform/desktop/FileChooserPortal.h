#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/desktop/FileTypeFilter.h"

namespace platform {

// What the desktop's own file chooser is asked, through the XDG desktop portal.
struct FileChooserRequest {
  bool save = false;
  std::string parentWindow;  // "x11:<hex id>" of the window it belongs to; empty: none
  std::u16string title;
  std::vector<FileTypeFilter> filters;
  std::size_t currentFilter = 0;  // the filter chosen at first
  std::string folder;             // where it opens; empty: the chooser's choice
  std::u16string fileName;        // the name a save proposes
};

enum class FileChooserOutcome {
  kChosen,
  kCancelled,
  kUnavailable,  // no session bus, no portal, or the portal refused: show a dialog of our own
};

struct FileChooserResult {
  FileChooserOutcome outcome = FileChooserOutcome::kUnavailable;
  std::string path;     // kChosen: the local path chosen
  std::string message;  // kUnavailable: why, for the debug output
};

// True when the session bus has a desktop portal, running or started on demand.
bool FileChooserPortalAvailable();

// Asks the portal's file chooser and waits for its answer in a nested loop of the calling
// thread, so the program's windows keep painting and its timers keep running while the user
// chooses. The portal must answer the call within a few seconds (else kUnavailable); the user
// may then take as long as they like. A loop ended from elsewhere (a quit) closes the
// chooser and gives kCancelled.
FileChooserResult AskFileChooserPortal(const FileChooserRequest& request);

}  // namespace platform
