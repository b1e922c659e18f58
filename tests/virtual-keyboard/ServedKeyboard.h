#pragma once

#include <string>
#include <thread>

#include "platform/hid/VirtualKeyboard.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

namespace virtual_keyboard {

// A plugged-in virtual keyboard served at `path` by a thread of the test, stopped and joined
// however the test ends.
class ServedKeyboard {
 public:
  explicit ServedKeyboard(const std::string& path);
  ~ServedKeyboard();
  ServedKeyboard(const ServedKeyboard&) = delete;
  ServedKeyboard& operator=(const ServedKeyboard&) = delete;

  bool Listening() const { return m_thread.joinable(); }
  const std::string& Error() const { return m_error; }
  std::thread::native_handle_type ServingThread() { return m_thread.native_handle(); }

  tarnwick::VirtualKeyboard keyboard;
  VirtualKeyboardServer server{keyboard};

 private:
  std::string m_error;
  std::thread m_thread;
};

}  // namespace virtual_keyboard
