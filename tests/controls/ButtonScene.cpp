/*
 * Provides the test scene: it opens the headless display, shows a recording page at {100, 100,
 * 500, 400} as the active window, and turns mouse actions into input events. Each action pumps the
 * queue until idle afterwards, so a test sees the effect at once. Notices and Messages filter what
 * the page recorded, and the destructor tears down in reverse order, first the page and then the
 * display.
 */
#include "ButtonScene.h"

#include <gtest/gtest.h>

#include "platform/InputFocus.h"
#include "platform/graphics/DeviceContext.h"
#include "tests/support/Pump.h"

namespace controls::test {

platform::Bitmap SolidImage(int width, int height, platform::ColorRef colour) {
  platform::Bitmap image(width, height);
  image.Fill(platform::OpaquePixel(colour));
  return image;
}

ButtonImageSet SolidImages(int width, int height) {
  ButtonImageSet set;
  set[ButtonImage::kNormal] = SolidImage(width, height, kNormalColour);
  set[ButtonImage::kHover] = SolidImage(width, height, kHoverColour);
  set[ButtonImage::kPressed] = SolidImage(width, height, kPressedColour);
  set[ButtonImage::kDisabled] = SolidImage(width, height, kDisabledColour);
  return set;
}

ButtonScene::ButtonScene() {
  platform::Display::Open(platform::DisplayKind::kHeadless);
  EXPECT_TRUE(m_page.Create(u"", {100, 100, 500, 400}, 0, 0, platform::WS_VISIBLE));
  // Activation and creation messages are handled before any test input arrives.
  platform::SetActiveWindow(m_page.Handle());
  testsupport::PumpUntilIdle();
}

ButtonScene::~ButtonScene() {
  m_page.Destroy();
  platform::Display::Close();
}

void ButtonScene::MoveTo(platform::Point point) {
  Input().MouseMove(Page(), point);
  testsupport::PumpUntilIdle();
}

void ButtonScene::Press(platform::Point point, bool right) {
  Input().MouseButtonEvent(
      Page(), point, right ? platform::MouseButton::kRight : platform::MouseButton::kLeft, true);
  testsupport::PumpUntilIdle();
}

void ButtonScene::Release(platform::Point point, bool right) {
  Input().MouseButtonEvent(
      Page(), point, right ? platform::MouseButton::kRight : platform::MouseButton::kLeft, false);
  testsupport::PumpUntilIdle();
}

// Moves first, as a real mouse does, so the button under the point is in its hover state before
// the press and release.
void ButtonScene::Click(platform::Point point, bool right) {
  MoveTo(point);
  Press(point, right);
  Release(point, right);
}

platform::ColorRef ButtonScene::PixelAt(platform::Point point) {
  testsupport::PumpUntilIdle();
  // Without a framebuffer it returns kInvalidColor instead of reading a pixel.
  const platform::Bitmap* frame = platform::Display::Current()->Framebuffer(Page());
  if (frame == nullptr) return platform::kInvalidColor;
  frame->Flush();
  return platform::ColorOfPixel(frame->PixelAt(point.x, point.y));
}

std::vector<testsupport::Delivery> ButtonScene::Notices(std::uint32_t first) const {
  std::vector<testsupport::Delivery> notices;
  for (const testsupport::Delivery& delivery : m_page.DeliveriesFrom(first)) {
    // Only WM_COMMAND and private messages at or above WM_USER pass, so the mouse and paint
    // traffic the page recorded is left out.
    if (delivery.message == platform::WM_COMMAND || delivery.message >= platform::WM_USER)
      notices.push_back(delivery);
  }
  return notices;
}

std::vector<testsupport::Delivery> ButtonScene::Messages(std::uint32_t message) const {
  std::vector<testsupport::Delivery> found;
  // Scans everything recorded from the start, without the filter Notices uses.
  for (const testsupport::Delivery& delivery : m_page.DeliveriesFrom(0)) {
    if (delivery.message == message) found.push_back(delivery);
  }
  return found;
}

}  // namespace controls::test
