#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "platform/Window.h"

namespace testsupport {

// One message as a window received it.
struct Received {
  platform::WindowHandle window;
  std::uint32_t message;
  platform::WParam wParam;
  platform::LParam lParam;
  bool operator==(const Received&) const = default;
};
void PrintTo(const Received& received, std::ostream* out);

// A message without its window, for tests that watch one window.
struct Delivery {
  std::uint32_t message;
  platform::WParam wParam;
  platform::LParam lParam;
  bool operator==(const Delivery&) const = default;
};
void PrintTo(const Delivery& delivery, std::ostream* out);

// Records every message it is given, into its own list and an optional shared one.
class RecordingWindow : public platform::Window {
 public:
  explicit RecordingWindow(std::vector<Received>* sharedLog = nullptr) : m_sharedLog(sharedLog) {}
  ~RecordingWindow() override { Destroy(); }
  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;

  // Creates it as an untitled 1x1 top-level window, the usual target of a test's posts.
  bool CreateUntitled();
  // Messages from WM_USER up, the ones tests post.
  std::vector<Received> UserMessages() const;
  // Messages numbered `first` and up, without the window.
  std::vector<Delivery> DeliveriesFrom(std::uint32_t first) const;
  // The messages numbered `message`, without the window.
  std::vector<Delivery> DeliveriesOf(std::uint32_t message) const;

  std::function<platform::LParam(std::uint32_t, platform::WParam, platform::LParam)>
      onMessage;  // runs before recording
  std::vector<Received> received;

 private:
  std::vector<Received>* m_sharedLog;
};

}  // namespace testsupport
