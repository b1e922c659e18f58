#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Display.h"
#include "platform/graphics/Color.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"

namespace controls::test {

// A headless display with a top-level window that records what its controls post and
// send to it, and the mouse as a user moves it over that window.
class SkinControlFixture : public ::testing::Test {
 protected:
  static constexpr platform::Rect kPage{0, 0, 320, 240};

  void SetUp() override;
  void TearDown() override;

  // The composed colour of a point of the page after everything pending was painted.
  platform::ColorRef At(int x, int y);
  void MoveTo(platform::Point at);
  void Press(platform::Point at, platform::MouseButton button = platform::MouseButton::kLeft);
  void Release(platform::Point at, platform::MouseButton button = platform::MouseButton::kLeft);
  void Click(platform::Point at, platform::MouseButton button = platform::MouseButton::kLeft);
  // What the page received with this message number, in order.
  std::vector<testsupport::Delivery> Received(std::uint32_t message) const;

  platform::Display* display = nullptr;
  testsupport::RecordingWindow page;
};

}  // namespace controls::test
