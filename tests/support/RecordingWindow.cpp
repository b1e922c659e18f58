/*
 * Records each message a RecordingWindow's procedure sees, then offers filtered copies of that
 * record for assertions. WindowProc appends to the window's own list and to the optional shared
 * log before any handler runs. The filters copy out of `received` in arrival order.
 */
#include "tests/support/RecordingWindow.h"

#include <ostream>

#include "platform/MessageIds.h"

namespace testsupport {

// The handle is printed in hex, then the stream is set back to decimal so the numbers after it
// stay decimal.
void PrintTo(const Received& received, std::ostream* out) {
  *out << "{window " << std::hex << received.window << std::dec << ", message " << received.message
       << ", " << received.wParam << ", " << received.lParam << "}";
}

void PrintTo(const Delivery& delivery, std::ostream* out) {
  *out << "{message " << delivery.message << ", " << delivery.wParam << ", " << delivery.lParam
       << "}";
}

platform::LParam RecordingWindow::WindowProc(std::uint32_t message, platform::WParam wParam,
                                             platform::LParam lParam) {
  const Received entry{Handle(), message, wParam, lParam};
  received.push_back(entry);
  if (m_sharedLog != nullptr) m_sharedLog->push_back(entry);
  // A set onMessage replaces the base procedure entirely for that message, so the base never runs.
  if (onMessage) return onMessage(message, wParam, lParam);
  return Window::WindowProc(message, wParam, lParam);
}

bool RecordingWindow::CreateUntitled() { return Create(u"", platform::Rect{0, 0, 1, 1}); }

std::vector<Received> RecordingWindow::UserMessages() const {
  std::vector<Received> user;
  for (const Received& entry : received) {
    if (entry.message >= platform::WM_USER) user.push_back(entry);
  }
  return user;
}

// With first = WM_USER + 1, a WM_USER post is left out, while WM_USER + 1 and every higher number
// are kept.
std::vector<Delivery> RecordingWindow::DeliveriesFrom(std::uint32_t first) const {
  std::vector<Delivery> deliveries;
  for (const Received& entry : received) {
    if (entry.message >= first) deliveries.push_back({entry.message, entry.wParam, entry.lParam});
  }
  return deliveries;
}

std::vector<Delivery> RecordingWindow::DeliveriesOf(std::uint32_t message) const {
  std::vector<Delivery> deliveries;
  for (const Received& entry : received) {
    if (entry.message == message) deliveries.push_back({entry.message, entry.wParam, entry.lParam});
  }
  return deliveries;
}

}  // namespace testsupport
