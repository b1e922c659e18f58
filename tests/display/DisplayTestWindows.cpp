/*
 * Implements the Probe test window. It logs every message before the base class handles it, takes
 * the focus or the mouse capture on a left press when asked, answers the non-client hit test as a
 * caption when set to drag, and counts its paints while filling itself with one colour.
 */
#include "DisplayTestWindows.h"

#include <algorithm>

#include "platform/InputFocus.h"
#include "platform/display/PaintDC.h"

namespace platform::test {

// Logging before delegating keeps the log in arrival order. It also records messages the base
// Window handles itself.
LParam Probe::WindowProc(std::uint32_t message, WParam wParam, LParam lParam) {
  if (m_log != nullptr) m_log->push_back(Received{Handle(), message, wParam, lParam});
  return Window::WindowProc(message, wParam, lParam);
}

void Probe::OnLButtonDown(Point, std::uint32_t) {
  if (takesFocus) SetFocus(Handle());
  if (capturesMouse) SetCapture(Handle());
}

void Probe::OnLButtonUp(Point, std::uint32_t) {
  if (capturesMouse) ReleaseCapture();
}

// The drag test relies on HTCAPTION turning a press into a caption drag of the top-level window.
std::uint32_t Probe::OnNcHitTest(Point) { return dragsWindow ? HTCAPTION : HTCLIENT; }

void Probe::OnPaint() {
  PaintDC dc(*this);
  ++paints;
  // The paint rectangle is kept in the window's own coordinates, so tests can check that only the
  // invalid part was repainted.
  lastPaintRect = dc.PaintRect();
  dc.FillRect(ClientRect(), color);
}

// Keeps the log's order and drops every entry whose message is not listed.
std::vector<Received> Only(const std::vector<Received>& log,
                           std::initializer_list<std::uint32_t> messages) {
  std::vector<Received> kept;
  for (const Received& entry : log) {
    if (std::find(messages.begin(), messages.end(), entry.message) != messages.end()) {
      kept.push_back(entry);
    }
  }
  return kept;
}

}  // namespace platform::test
