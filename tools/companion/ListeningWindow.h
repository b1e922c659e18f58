#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Window.h"

namespace companion {

// A window the companion owns under another program's title, so that what the service posts
// to that program reaches the companion instead. Every message goes to `onMessage`.
class ListeningWindow : public platform::Window {
 public:
  using Handler = std::function<void(const ListeningWindow& window, std::uint32_t message,
                                     platform::WParam wParam, platform::LParam lParam)>;

  ListeningWindow(std::u16string_view title, platform::WindowHandle parent, Handler onMessage);
  ~ListeningWindow() override;

  bool Created() const { return Handle() != 0; }
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;

 protected:
  // Closing is left to the companion: the service closes the dialogs it knows on every plug,
  // and that must not end a watch.
  void OnClose() override {}

 private:
  Handler m_onMessage;
};

// Runs the loop until QuitMessageLoop or until `timeoutMs` passed (0: no time limit); false
// when the time ran out.
bool RunLoopFor(std::uint32_t timeoutMs);

}  // namespace companion
