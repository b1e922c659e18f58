#pragma once

#include <cstdint>
#include <vector>

#include "controls/ButtonImages.h"
#include "platform/display/Display.h"
#include "platform/graphics/Color.h"
#include "tests/support/RecordingWindow.h"

namespace controls::test {

// The four state pictures of the test buttons, one solid colour each.
inline constexpr platform::ColorRef kNormalColour = platform::Rgb(200, 0, 0);
inline constexpr platform::ColorRef kHoverColour = platform::Rgb(0, 200, 0);
inline constexpr platform::ColorRef kPressedColour = platform::Rgb(0, 0, 200);
inline constexpr platform::ColorRef kDisabledColour = platform::Rgb(90, 90, 90);

// A page image of one colour.
platform::Bitmap SolidImage(int width, int height, platform::ColorRef colour);
// Four solid pictures of the given size, in the colours above.
ButtonImageSet SolidImages(int width, int height);

// A shown, active page on the headless display that records what its buttons tell it.
class ButtonScene {
 public:
  ButtonScene();
  ~ButtonScene();

  platform::WindowHandle Page() const { return m_page.Handle(); }
  platform::InputRouter& Input() { return platform::Display::Current()->Input(); }
  // Mouse actions at points of the page; each settles the queue afterwards.
  void MoveTo(platform::Point point);
  void Press(platform::Point point, bool right = false);
  void Release(platform::Point point, bool right = false);
  void Click(platform::Point point, bool right = false);
  // The page's picture at a point, after everything pending was painted.
  platform::ColorRef PixelAt(platform::Point point);
  // What the page received from `first` on (WM_COMMAND and the private notices).
  std::vector<testsupport::Delivery> Notices(std::uint32_t first = platform::WM_COMMAND) const;
  // Every `message` the page received.
  std::vector<testsupport::Delivery> Messages(std::uint32_t message) const;
  void ClearNotices() { m_page.received.clear(); }

 private:
  testsupport::RecordingWindow m_page;
};

}  // namespace controls::test
