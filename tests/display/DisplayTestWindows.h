#pragma once

#include <initializer_list>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/display/Display.h"
#include "platform/graphics/Color.h"

namespace platform::test {

// A window that records what it receives and behaves as the system's controls do: it may
// take the focus or the mouse on a press, answer HTCAPTION to be dragged, and paint
// itself in one colour.
class Probe : public Window {
 public:
  explicit Probe(std::vector<Received>* log = nullptr) : m_log(log) {}
  ~Probe() override { Destroy(); }

  LParam WindowProc(std::uint32_t message, WParam wParam, LParam lParam) override;

  bool takesFocus = false;
  bool capturesMouse = false;
  bool dragsWindow = false;
  ColorRef color = Rgb(128, 128, 128);
  int paints = 0;
  Rect lastPaintRect;

 protected:
  void OnLButtonDown(Point, std::uint32_t) override;
  void OnLButtonUp(Point, std::uint32_t) override;
  std::uint32_t OnNcHitTest(Point) override;
  void OnPaint() override;

 private:
  std::vector<Received>* m_log;
};

// The entries of a log whose message is one of `messages`.
std::vector<Received> Only(const std::vector<Received>& log,
                           std::initializer_list<std::uint32_t> messages);

}  // namespace platform::test
