/*
 * Runs each skin control test against a headless display and a recording top-level page. It drives
 * the mouse through the display's input and pumps messages after every step, so paints and
 * notifications have happened before a test reads pixels or deliveries.
 */
#include "SkinControlFixture.h"

#include "platform/InputFocus.h"

namespace controls::test {

void SkinControlFixture::SetUp() {
  display = &platform::Display::Open(platform::DisplayKind::kHeadless);
  ASSERT_TRUE(page.Create(u"", kPage, 0, 0, platform::WS_VISIBLE));
  platform::SetActiveWindow(page.Handle());
  testsupport::PumpUntilIdle();
  // Clearing here keeps the page's own creation and activation messages out of what tests count.
  page.received.clear();
}

void SkinControlFixture::TearDown() {
  page.Destroy();
  platform::Display::Close();
}

platform::ColorRef SkinControlFixture::At(int x, int y) {
  testsupport::PumpUntilIdle();
  const platform::Bitmap* frame = display->Framebuffer(page.Handle());
  // A missing framebuffer or a point outside it answers kInvalidColor instead of reading a pixel.
  if (frame == nullptr || !frame->Bounds().Contains(platform::Point{x, y}))
    return platform::kInvalidColor;
  return platform::ColorOfPixel(frame->PixelAt(x, y));
}

void SkinControlFixture::MoveTo(platform::Point at) {
  display->Input().MouseMove(page.Handle(), at);
  testsupport::PumpUntilIdle();
}

void SkinControlFixture::Press(platform::Point at, platform::MouseButton button) {
  display->Input().MouseButtonEvent(page.Handle(), at, button, true);
  testsupport::PumpUntilIdle();
}

void SkinControlFixture::Release(platform::Point at, platform::MouseButton button) {
  display->Input().MouseButtonEvent(page.Handle(), at, button, false);
  testsupport::PumpUntilIdle();
}

void SkinControlFixture::Click(platform::Point at, platform::MouseButton button) {
  Press(at, button);
  Release(at, button);
}

std::vector<testsupport::Delivery> SkinControlFixture::Received(std::uint32_t message) const {
  std::vector<testsupport::Delivery> kept;
  // Copies only the message, wParam and lParam of each matching record, keeping arrival order.
  for (const testsupport::Received& r : page.received) {
    if (r.message == message) kept.push_back({r.message, r.wParam, r.lParam});
  }
  return kept;
}

}  // namespace controls::test
