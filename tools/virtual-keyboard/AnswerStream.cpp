/*
 * Hands out one command's answer as link packets, one per call of Next: either a known text in
 * slices of at most kMaxLinkPayload bytes, or the keyboard's log formatted a part at a time from
 * its ring. Each Start call resets the whole object, Next is called while Active is true, and the
 * last packet is a kReplyEnd carrying the answer's result.
 */
#include "tools/virtual-keyboard/AnswerStream.h"

#include <algorithm>
#include <span>

#include "platform/DecimalText.h"
#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/KeyboardText.h"

namespace virtual_keyboard {
namespace {

using tarnwick::kMaxLinkPayload;
using tarnwick::LinkHeader;
using tarnwick::LinkType;

// Reports read from the ring for one packet; as many of their lines as fit go into it.
constexpr std::size_t kReportsPerPart = 96;

// The header's result is 0 for success and 1 for failure; the text's bytes are the payload.
std::vector<std::uint8_t> Part(bool ok, std::string_view text) {
  LinkHeader header{};
  header.type = static_cast<std::uint8_t>(LinkType::kReply);
  header.result = ok ? 0 : 1;
  return tarnwick::EncodeLinkPacket(
      header, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

void AnswerStream::StartText(bool ok, std::string text) {
  *this = AnswerStream{};
  m_active = true;
  m_ok = ok;
  m_text = std::move(text);
}

void AnswerStream::StartLog(const tarnwick::VirtualKeyboard& keyboard) {
  *this = AnswerStream{};
  m_active = true;
  m_log = true;
  // Fixing the end now keeps reports logged while the answer streams out of it; the first report
  // returned from sequence 0 gives the starting sequence and the time base.
  m_logEnd = keyboard.LogEnd();
  const std::vector<tarnwick::LoggedReport> oldest = keyboard.LogFrom(0, 1);
  if (oldest.empty()) {
    m_logNext = m_logEnd;
    return;
  }
  m_logNext = oldest.front().sequence;
  m_startNs = oldest.front().timeNs;
}

std::vector<std::uint8_t> AnswerStream::Next(const tarnwick::VirtualKeyboard& keyboard) {
  if (m_log) return NextLogPart(keyboard);
  if (m_offset >= m_text.size()) return End();
  // A text of two and a half payloads goes out as two full parts and a half, then End; an empty
  // text goes straight to End.
  const std::size_t length = std::min(kMaxLinkPayload, m_text.size() - m_offset);
  std::vector<std::uint8_t> packet = Part(m_ok, std::string_view(m_text).substr(m_offset, length));
  m_offset += length;
  return packet;
}

std::vector<std::uint8_t> AnswerStream::NextLogPart(const tarnwick::VirtualKeyboard& keyboard) {
  std::vector<tarnwick::LoggedReport> reports;
  if (m_logNext < m_logEnd) {
    reports =
        keyboard.LogFrom(m_logNext, std::min<std::uint64_t>(kReportsPerPart, m_logEnd - m_logNext));
  }
  // Reports that arrived after the log was asked for, or none at all after a clear: done.
  while (!reports.empty() && reports.back().sequence >= m_logEnd) reports.pop_back();
  if (reports.empty()) return End();
  std::string text;
  // With m_logNext at 100 and the first report returned at 130, the part reports that 30 reports
  // were overwritten.
  if (reports.front().sequence > m_logNext) {
    // The ring went on while a slow reader read: say how many it let go.
    text =
        "(" +
        platform::DecimalTextUtf8(static_cast<std::int64_t>(reports.front().sequence - m_logNext)) +
        " reports were overwritten before they were printed)\n";
  }
  m_logNext = reports.front().sequence;
  for (const tarnwick::LoggedReport& report : reports) {
    const std::string line = DescribeLog(std::span(&report, 1), m_startNs);
    // A line that does not fit stays for the next part, since m_logNext still names it.
    if (text.size() + line.size() > kMaxLinkPayload) break;
    text += line;
    m_logNext = report.sequence + 1;
  }
  return Part(true, text);
}

std::vector<std::uint8_t> AnswerStream::End() {
  m_active = false;
  LinkHeader end{};
  end.type = static_cast<std::uint8_t>(LinkType::kReplyEnd);
  end.result = m_ok ? 0 : 1;
  return tarnwick::EncodeLinkPacket(end, {});
}

}  // namespace virtual_keyboard
