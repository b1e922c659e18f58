#include "tests/virtual-keyboard/ServedKeyboard.h"

namespace virtual_keyboard {

ServedKeyboard::ServedKeyboard(const std::string& path) {
  keyboard.Plug();
  if (server.Listen(path, m_error)) m_thread = std::thread([this] { server.Run(); });
}

ServedKeyboard::~ServedKeyboard() {
  server.Stop();
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace virtual_keyboard
