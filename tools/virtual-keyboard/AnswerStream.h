#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hid/VirtualKeyboard.h"

namespace virtual_keyboard {

// The answer to one command, handed out a packet at a time as the client takes them: a long
// log is formatted part by part from the keyboard's ring, never whole, and a client that
// reads slowly only slows its own answer.
class AnswerStream {
 public:
  // An answer whose text is known now.
  void StartText(bool ok, std::string text);
  // The log as it stands now, oldest report first, each with its time since the first.
  void StartLog(const tarnwick::VirtualKeyboard& keyboard);
  // True until the packet that ends the answer has been handed out.
  bool Active() const { return m_active; }
  // The next packet: a part of the text, or the end of the answer.
  std::vector<std::uint8_t> Next(const tarnwick::VirtualKeyboard& keyboard);

 private:
  std::vector<std::uint8_t> NextLogPart(const tarnwick::VirtualKeyboard& keyboard);
  std::vector<std::uint8_t> End();

  bool m_active = false;
  bool m_ok = true;
  std::string m_text;
  std::size_t m_offset = 0;
  bool m_log = false;
  std::uint64_t m_logNext = 0;  // sequence number of the next report to print
  std::uint64_t m_logEnd = 0;   // the log's end when it was asked for
  std::uint64_t m_startNs = 0;
};

}  // namespace virtual_keyboard
