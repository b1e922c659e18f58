#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageParams.h"
#include "platform/controls/Control.h"
#include "platform/display/Display.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"

namespace platform::test {

// USB usages of the keys the tests press.
inline constexpr std::uint8_t kUsageA = 0x04;
inline constexpr std::uint8_t kUsageC = 0x06;
inline constexpr std::uint8_t kUsageV = 0x19;
inline constexpr std::uint8_t kUsageX = 0x1B;
inline constexpr std::uint8_t kUsageY = 0x1C;
inline constexpr std::uint8_t kUsageZ = 0x1D;
inline constexpr std::uint8_t kUsageEnter = 0x28;
inline constexpr std::uint8_t kUsageBackspace = 0x2A;
inline constexpr std::uint8_t kUsageSpace = 0x2C;
inline constexpr std::uint8_t kUsageHome = 0x4A;
inline constexpr std::uint8_t kUsageEnd = 0x4D;
inline constexpr std::uint8_t kUsageRight = 0x4F;
inline constexpr std::uint8_t kUsageLeft = 0x50;
inline constexpr std::uint8_t kUsageDown = 0x51;
inline constexpr std::uint8_t kUsageUp = 0x52;
inline constexpr std::uint8_t kUsageLeftControl = 0xE0;
inline constexpr std::uint8_t kUsageLeftShift = 0xE1;

// A headless display with a 400 x 300 top-level window that records what its controls
// send it; input goes through the display's router and the real queue.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Display& Screen() { return *m_display; }
  WindowHandle Top() const { return parent.Handle(); }
  // Presses and releases the left button at points of the top-level window.
  void Press(Point at);
  void Release(Point at);
  void Click(Point at);
  void DoubleClick(Point at);
  void MoveTo(Point at);
  void Key(std::uint8_t usage);
  // The key pressed while a modifier is held.
  void KeyWith(std::uint8_t modifier, std::uint8_t usage);
  void Type(std::u16string_view text);
  void Settle() { testsupport::PumpUntilIdle(); }

  // (message, wParam, lParam) of what the parent received, of the given messages only.
  std::vector<testsupport::Delivery> Received(std::initializer_list<std::uint32_t> messages) const;
  void ClearLog() { parent.received.clear(); }
  // The notification codes of the WM_COMMAND messages the parent received, each checked to
  // come from `control` with its id.
  std::vector<std::uint32_t> CommandCodes(const Control& control) const;
  // The colour of a pixel of the top-level window's composed picture.
  ColorRef PixelAt(Point at);

  testsupport::RecordingWindow parent;

 private:
  Display* m_display = nullptr;
};

}  // namespace platform::test
