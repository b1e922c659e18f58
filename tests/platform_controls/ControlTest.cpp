/*
 * Implements the shared fixture of the control tests: a visible top-level RecordingWindow on a
 * headless display. Its helpers feed mouse, key and text input through the display's input router,
 * then pump the queue until it is idle, so each helper returns only after the controls have
 * reacted. Checks filter what the parent recorded by message, and they read pixels from the
 * display's framebuffer after a paint.
 */
#include "ControlTest.h"

#include "platform/graphics/Color.h"

namespace platform::test {

void ControlTest::SetUp() {
  m_display = &Display::Open(DisplayKind::kHeadless);
  ASSERT_TRUE(parent.Create(u"", Rect{50, 50, 450, 350}, 0, 0, WS_VISIBLE));
  // Settles and then clears the log, so tests see only the messages their own actions cause.
  Settle();
  ClearLog();
}

void ControlTest::TearDown() {
  // The window goes before the display it is shown on.
  parent.Destroy();
  Display::Close();
}

void ControlTest::Press(Point at) {
  m_display->Input().MouseMove(Top(), at);
  m_display->Input().MouseButtonEvent(Top(), at, MouseButton::kLeft, true);
  Settle();
}

void ControlTest::Release(Point at) {
  m_display->Input().MouseMove(Top(), at);
  m_display->Input().MouseButtonEvent(Top(), at, MouseButton::kLeft, false);
  Settle();
}

void ControlTest::Click(Point at) {
  Press(at);
  Release(at);
}

void ControlTest::DoubleClick(Point at) {
  Click(at);
  Click(at);
}

void ControlTest::MoveTo(Point at) {
  m_display->Input().MouseMove(Top(), at);
  Settle();
}

void ControlTest::Key(std::uint8_t usage) {
  m_display->Input().Key(usage, true, false);
  m_display->Input().Key(usage, false, false);
  Settle();
}

void ControlTest::KeyWith(std::uint8_t modifier, std::uint8_t usage) {
  // Modifier down, then the whole key, then modifier up, so both the key's press and its release
  // see the modifier held.
  m_display->Input().Key(modifier, true, false);
  Key(usage);
  m_display->Input().Key(modifier, false, false);
  Settle();
}

void ControlTest::Type(std::u16string_view text) {
  m_display->Input().Text(text);
  Settle();
}

std::vector<testsupport::Delivery> ControlTest::Received(
    std::initializer_list<std::uint32_t> messages) const {
  std::vector<testsupport::Delivery> kept;
  for (const testsupport::Received& r : parent.received) {
    // Keeps the parent's arrival order. A message listed twice in `messages` is kept twice.
    for (const std::uint32_t m : messages) {
      if (r.message == m) kept.push_back({r.message, r.wParam, r.lParam});
    }
  }
  return kept;
}

std::vector<std::uint32_t> ControlTest::CommandCodes(const Control& control) const {
  std::vector<std::uint32_t> codes;
  for (const testsupport::Delivery& d : Received({WM_COMMAND})) {
    // Each WM_COMMAND must carry the control's id in the low word of wParam and its handle in
    // lParam. The high word is the notification code that is collected.
    EXPECT_EQ(LowWord(d.wParam), control.ControlId());
    EXPECT_EQ(static_cast<WindowHandle>(d.lParam), control.Handle());
    codes.push_back(HighWord(d.wParam));
  }
  return codes;
}

ColorRef ControlTest::PixelAt(Point at) {
  Settle();
  m_display->Paint(Top());
  const Bitmap* frame = m_display->Framebuffer(Top());
  // With no framebuffer, or a point outside it, the result is kInvalidColor and nothing is read.
  if (frame == nullptr || !frame->Bounds().Contains(at)) return kInvalidColor;
  frame->Flush();
  return ColorOfPixel(frame->PixelAt(at.x, at.y));
}

}  // namespace platform::test
