/*
 * Creates the windows that receive the service's posts and runs the message loop for a bounded
 * time. RunLoopFor puts up a hidden timer window that quits the loop with code 1. A loop ended by
 * QuitMessageLoop(1) from anywhere therefore reads as a time-out, which is why the handlers quit
 * with 0.
 */
#include "tools/companion/ListeningWindow.h"

#include <utility>

#include "platform/MessageIds.h"

namespace companion {
namespace {

constexpr std::uint64_t kTimeLimitTimer = 1;
constexpr int kTimedOut = 1;

// Ends the loop when its time is up.
class TimeLimit : public platform::Window {
 public:
  explicit TimeLimit(std::uint32_t ms) {
    Create(u"", platform::Rect{});
    platform::StartTimer(Handle(), kTimeLimitTimer, ms);
  }
  ~TimeLimit() override { Destroy(); }

 protected:
  void OnTimer(std::uint64_t id) override {
    if (id == kTimeLimitTimer) platform::QuitMessageLoop(kTimedOut);
  }
};

}  // namespace

ListeningWindow::ListeningWindow(std::u16string_view title, platform::WindowHandle parent,
                                 Handler onMessage)
    : m_onMessage(std::move(onMessage)) {
  Create(title, platform::Rect{0, 0, 1, 1}, parent);
}

ListeningWindow::~ListeningWindow() {
  // Cleared first so that messages sent while the window is destroyed no longer reach a handler
  // whose captures may be gone.
  m_onMessage = nullptr;
  Destroy();
}

platform::LParam ListeningWindow::WindowProc(std::uint32_t message, platform::WParam wParam,
                                             platform::LParam lParam) {
  // Creation and destruction are this program's own business, not something received.
  if (message != platform::WM_CREATE && m_onMessage) m_onMessage(*this, message, wParam, lParam);
  return Window::WindowProc(message, wParam, lParam);
}

bool RunLoopFor(std::uint32_t timeoutMs) {
  // Zero means no limit, and no timer window is made.
  if (timeoutMs == 0) return platform::RunMessageLoop() != kTimedOut;
  TimeLimit limit(timeoutMs);
  return platform::RunMessageLoop() != kTimedOut;
}

}  // namespace companion
