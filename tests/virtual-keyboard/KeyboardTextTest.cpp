/*
 * Feeds two reports to a plugged virtual keyboard and checks the text DescribeState and
 * DescribeLog make of its state and log.
 */
#include <gtest/gtest.h>

#include <array>

#include "tools/virtual-keyboard/KeyboardText.h"

namespace virtual_keyboard {
namespace {

using Report = std::array<std::uint8_t, 8>;

TEST(KeyboardText, DescribesStateAndLog) {
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  keyboard.Receive(1, Report{0x0A, 0x90, 0x00});
  keyboard.Receive(1, Report{0x0A, 0x0A, 0x01, 0x04, 0x04, 0x00});
  const std::string state = DescribeState(keyboard.State());
  EXPECT_NE(state.find("plugged: yes"), std::string::npos);
  EXPECT_NE(state.find("sleep: off"), std::string::npos);
  EXPECT_NE(state.find("effect code 1"), std::string::npos);
  const std::vector<tarnwick::LoggedReport> log = keyboard.Log();
  // Measuring from the first entry's own time makes its offset print as 0.000 ms. Each report
  // prints as eight hex bytes, the unset array bytes as 00.
  const std::string text = DescribeLog(log, log.front().timeNs);
  EXPECT_NE(text.find("     0.000 ms  id 1 page FF01  0A 90 00 00 00 00 00 00\n"),
            std::string::npos);
  EXPECT_NE(text.find("0A 0A 01 04 04 00 00 00"), std::string::npos);
}

}  // namespace
}  // namespace virtual_keyboard
