#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace platform {

// Tells when the layout the session types with may have changed, so that key
// names and conversions follow the user's layout switch without a restart:
// through the X server's keyboard events (new keyboard, new keymap, another
// layout group) where a display is reachable, otherwise by the system's
// keyboard settings file changing on disk.
class KeyboardLayoutWatch {
 public:
  explicit KeyboardLayoutWatch(std::string systemKeyboardFile);
  ~KeyboardLayoutWatch();
  KeyboardLayoutWatch(const KeyboardLayoutWatch&) = delete;
  KeyboardLayoutWatch& operator=(const KeyboardLayoutWatch&) = delete;

  // True once for any number of changes since the last call. With a display
  // it asks the server once, so it sees every switch finished before the call.
  bool Changed();
  bool WatchesDisplay() const { return m_connection != nullptr; }

 private:
  struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
  };

  bool ConnectToDisplay();
  bool DisplayChanged();
  FileStamp StampOfFile() const;

  std::string m_systemKeyboardFile;
  FileStamp m_fileStamp;
  xcb_connection_t* m_connection = nullptr;
  std::uint8_t m_xkbEventBase = 0;
};

}  // namespace platform
