#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/AnswerStream.h"

namespace virtual_keyboard {
namespace {

using Report = std::array<std::uint8_t, 8>;

struct Packet {
  tarnwick::LinkType type;
  bool ok;
  std::string text;
};

Packet Read(const std::vector<std::uint8_t>& bytes) {
  tarnwick::LinkHeader header;
  std::span<const std::uint8_t> payload;
  EXPECT_TRUE(tarnwick::DecodeLinkPacket(bytes, header, payload));
  return {static_cast<tarnwick::LinkType>(header.type), header.result == 0,
          std::string(payload.begin(), payload.end())};
}

TEST(AnswerStream, TextGoesOutInPartsThenTheEnd) {
  tarnwick::VirtualKeyboard keyboard;
  AnswerStream answer;
  answer.StartText(false, std::string(tarnwick::kMaxLinkPayload + 10, 'x'));
  const Packet first = Read(answer.Next(keyboard));
  const Packet second = Read(answer.Next(keyboard));
  ASSERT_TRUE(answer.Active());
  const Packet end = Read(answer.Next(keyboard));
  EXPECT_FALSE(answer.Active());
  EXPECT_EQ(first.type, tarnwick::LinkType::kReply);
  EXPECT_EQ(first.text.size(), tarnwick::kMaxLinkPayload);
  EXPECT_EQ(second.text.size(), 10u);
  EXPECT_FALSE(first.ok) << "each part says it tells of a failure";
  EXPECT_EQ(end.type, tarnwick::LinkType::kReplyEnd);
  EXPECT_FALSE(end.ok);
}

// The log is the one asked for: reports that arrive while it goes out wait for the next "log",
// and those the ring lets go meanwhile are counted, not silently skipped.
TEST(AnswerStream, LogStopsAtItsEndAndCountsWhatTheRingLetGo) {
  tarnwick::VirtualKeyboard keyboard;
  keyboard.Plug();
  for (std::size_t i = 0; i < 500; ++i) keyboard.Receive(1, Report{0x0A, 0x03, 0x01});
  AnswerStream answer;
  answer.StartLog(keyboard);
  const Packet first = Read(answer.Next(keyboard));
  const std::size_t firstLines =
      static_cast<std::size_t>(std::count(first.text.begin(), first.text.end(), '\n'));
  ASSERT_GT(firstLines, 0u);
  ASSERT_LT(firstLines, 500u);
  for (std::size_t i = 0; i < tarnwick::kLogCapacity; ++i) keyboard.Receive(1, Report{0x0A, 0x90});
  const Packet next = Read(answer.Next(keyboard));
  EXPECT_EQ(next.type, tarnwick::LinkType::kReplyEnd)
      << "every report of the log asked for was let go; the new ones are not part of it";
  EXPECT_FALSE(answer.Active());

  keyboard.ClearLog();
  for (std::size_t i = 0; i < 300; ++i) keyboard.Receive(1, Report{0x0A, 0x03, 0x01});
  answer.StartLog(keyboard);
  Read(answer.Next(keyboard));  // fewer than 250 lines fit in one packet
  // The ring lets go of the 250 oldest, some of them not yet printed.
  for (std::size_t i = 0; i < tarnwick::kLogCapacity - 50; ++i) {
    keyboard.Receive(1, Report{0x0A, 0x90});
  }
  const Packet gap = Read(answer.Next(keyboard));
  EXPECT_EQ(gap.text.rfind("(", 0), 0u) << gap.text.substr(0, 80);
  EXPECT_NE(gap.text.find(" reports were overwritten before they were printed)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace virtual_keyboard
