/*
 * Emulates the keyboard's firmware. Each output report written to an interface is logged, and a
 * report that is exactly eight bytes and sent to a known interface is decoded into the kept state.
 * A command either changes that state at once or arms a chunked upload, which the following
 * key-map or macro chunks fill in order until the last chunk commits it. Input reports built by
 * the key and lighting methods go out on the event interface to the attached listener. No method
 * here holds m_mutex while it takes m_listenerMutex.
 */
#include "platform/hid/VirtualKeyboard.h"

#include <time.h>

#include <algorithm>

namespace tarnwick {
namespace {

// Every interface shares the keyboard's vendor and product IDs and the virtual firmware version;
// only the ID and the usage pair differ.
constexpr HidInterfaceInfo Interface(std::uint32_t deviceId, UsagePair pair) {
  return {deviceId,       kKeyboardVendorId, kKeyboardProductId,
          pair.usagePage, pair.usage,        kVirtualFirmwareVersion};
}

// The keyboard's interfaces; the last one carries its input reports.
constexpr HidInterfaceInfo kInterfaces[] = {
    Interface(1, kCommandInterface),
    Interface(2, kKeyMapInterface),
    Interface(3, kMacroInterface),
    Interface(4, kEventInterface),
};
// Must equal the ID that kInterfaces gives to kEventInterface, because every input report the
// keyboard sends is addressed to it.
constexpr std::uint32_t kEventInterfaceId = 4;

// Reads the monotonic clock, so log timestamps never go backwards when the wall clock is set. For
// example, 2 s and 5 ns give 2000000005.
std::uint64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
         static_cast<std::uint64_t>(ts.tv_nsec);
}

// A linear search over the four interfaces. An unknown ID returns null, which Receive logs with
// usage page 0 and answers as a failed write.
const HidInterfaceInfo* FindInterface(std::uint32_t deviceId) {
  for (const HidInterfaceInfo& info : kInterfaces) {
    if (info.deviceId == deviceId) return &info;
  }
  return nullptr;
}

}  // namespace

VirtualKeyboard::VirtualKeyboard() = default;

std::span<const HidInterfaceInfo> VirtualKeyboard::Interfaces() { return kInterfaces; }

void VirtualKeyboard::Attach(HidBackendListener* listener) {
  std::lock_guard listenerLock(m_listenerMutex);
  m_listener = listener;
}

// A second Plug announces nothing. Each interface is offered to the listener, and only the ones it
// wants are reported opened.
void VirtualKeyboard::Plug() {
  {
    std::lock_guard lock(m_mutex);
    if (m_state.plugged) return;
    m_state.plugged = true;
  }
  std::lock_guard listenerLock(m_listenerMutex);
  if (!m_listener) return;
  for (const HidInterfaceInfo& info : kInterfaces) {
    if (m_listener->Wants(info)) m_listener->InterfaceOpened(info);
  }
}

// Unplugging also abandons any upload in progress, so a chunk that arrives after a replug cannot
// finish a transfer begun before. Every interface is reported closed, even ones the listener
// declined at Plug.
void VirtualKeyboard::Unplug() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_state.plugged) return;
    m_state.plugged = false;
    m_upload = Upload::kNone;
  }
  std::lock_guard listenerLock(m_listenerMutex);
  if (!m_listener) return;
  for (const HidInterfaceInfo& info : kInterfaces) m_listener->InterfaceClosed(info.deviceId);
}

bool VirtualKeyboard::IsPlugged() const {
  std::lock_guard lock(m_mutex);
  return m_state.plugged;
}

// While unplugged, nothing is logged and the device is reported gone. Otherwise every report is
// logged first, including one with the wrong length or an unknown ID, and only then do those two
// cases fail without being decoded. A full log drops its oldest entry, so the kept sequence
// numbers stay consecutive.
WriteResult VirtualKeyboard::Receive(std::uint32_t deviceId, std::span<const std::uint8_t> report) {
  std::lock_guard lock(m_mutex);
  if (!m_state.plugged) return WriteResult::kDeviceGone;
  const HidInterfaceInfo* target = FindInterface(deviceId);
  LoggedReport entry;
  entry.sequence = m_nextSequence++;
  entry.timeNs = NowNs();
  entry.deviceId = deviceId;
  entry.usagePage = target ? target->usagePage : 0;
  entry.length = report.size();
  // Copies at most eight bytes. For example, a 9-byte report is logged with length 9 and its first
  // eight bytes, and then fails the size check below.
  std::copy_n(report.begin(), std::min(report.size(), entry.bytes.size()), entry.bytes.begin());
  if (m_log.size() == kLogCapacity) m_log.pop_front();
  m_log.push_back(entry);
  if (!target || report.size() != entry.bytes.size()) return WriteResult::kFailed;
  Decode(target->usagePage, std::span<const std::uint8_t, 8>(entry.bytes));
  return WriteResult::kWritten;
}

// A report is decoded only when its report ID belongs to the interface it was written to. A
// command ID sent to the key-map interface, for instance, is logged and otherwise ignored.
void VirtualKeyboard::Decode(std::uint16_t usagePage, std::span<const std::uint8_t, 8> report) {
  if (usagePage == kCommandInterface.usagePage && report[0] == kCommandReport) {
    DecodeCommand(report);
  } else if (usagePage == kKeyMapInterface.usagePage && report[0] == kKeyMapReport) {
    DecodeChunk(Upload::kKeyMap, report);
  } else if (usagePage == kMacroInterface.usagePage && report[0] == kMacroReport) {
    DecodeChunk(Upload::kMacro, report);
  }
}

// Any command, even an unknown one, cancels an upload in progress, so chunks must follow their own
// header with no command in between.
void VirtualKeyboard::DecodeCommand(std::span<const std::uint8_t, 8> report) {
  m_upload = Upload::kNone;
  switch (report[1]) {
    case kCommandSleep:
      m_state.sleepEnabled = report[2];
      break;
    case kCommandRefresh:
      ++m_state.refreshCount;
      break;
    case kCommandLighting:
      m_state.lighting = VirtualLighting{report[2], report[3], report[4], report[5]};
      break;
    case kCommandKeyMap:
      m_upload = Upload::kKeyMap;
      // Each header resets the upload: chunk 1 is expected next, and the bytes of any earlier
      // upload are cleared.
      m_uploadBytes.assign(kKeyMapChunks * kChunkPayload, 0);
      m_nextChunk = 1;
      break;
    case kCommandMacro:
      // Positions are sent counted from 1.
      if (report[3] == 0) break;
      m_upload = Upload::kMacro;
      // For example, byte 3 = 5 stores the macro under key 4. Position 0 breaks out above and
      // leaves no upload armed.
      m_uploadPosition = static_cast<std::uint8_t>(report[3] - 1);
      m_uploadBytes.assign(kMacroChunks * kChunkPayload, 0);
      m_nextChunk = 1;
      break;
    default:
      break;
  }
}

// Byte 1 of the chunk must equal m_nextChunk. Chunk n's six payload bytes land at offset (n-1)*6,
// so chunk 3 fills bytes 12 to 17.
void VirtualKeyboard::DecodeChunk(Upload kind, std::span<const std::uint8_t, 8> report) {
  // A chunk out of sequence abandons the upload, as a keyboard would drop a torn transfer.
  if (m_upload != kind || report[1] != m_nextChunk) {
    m_upload = Upload::kNone;
    return;
  }
  std::copy_n(report.begin() + 2, kChunkPayload,
              m_uploadBytes.begin() + (m_nextChunk - 1) * kChunkPayload);
  const std::size_t lastChunk = kind == Upload::kKeyMap ? kKeyMapChunks : kMacroChunks;
  // The post-increment compares the number of the chunk just stored, so the upload is committed
  // after chunk 20 of a key map or chunk 41 of a macro. Any chunk after the last finds no upload
  // armed and is dropped.
  if (m_nextChunk++ < lastChunk) return;
  // A key map replaces the previous one whole, while a macro replaces only the block at its
  // position and leaves the others in place.
  if (kind == Upload::kKeyMap) {
    std::array<std::uint8_t, kKeyMapBytes> keyMap{};
    std::copy_n(m_uploadBytes.begin(), kKeyMapBytes, keyMap.begin());
    m_state.keyMap = keyMap;
  } else {
    std::array<std::uint8_t, kMacroBlockBytes> block{};
    std::copy_n(m_uploadBytes.begin(), kMacroBlockBytes, block.begin());
    m_state.macros[m_uploadPosition] = block;
  }
  m_upload = Upload::kNone;
}

// IsPlugged releases m_mutex before the listener lock is taken. Returns true while plugged even
// when no listener is attached.
bool VirtualKeyboard::SendOn(std::uint32_t deviceId, std::span<const std::uint8_t> report) {
  if (!IsPlugged()) return false;
  std::lock_guard listenerLock(m_listenerMutex);
  if (m_listener) m_listener->InputReport(deviceId, report);
  return true;
}

// The key-map byte is 0 when no key map has been uploaded or the position is past 119. The
// remaining bytes up to nine are zero.
bool VirtualKeyboard::PressKey(std::uint8_t position, bool pressed) {
  std::uint8_t keyByte = 0;
  {
    std::lock_guard lock(m_mutex);
    if (m_state.keyMap && position < kKeyMapBytes) keyByte = (*m_state.keyMap)[position];
  }
  const std::uint8_t report[kInputReportBytes] = {
      kKeyInputReport, position, pressed ? std::uint8_t{1} : std::uint8_t{0}, keyByte};
  return SendOn(kEventInterfaceId, report);
}

bool VirtualKeyboard::SwitchProfile(std::uint8_t slot) {
  const std::uint8_t report[kInputReportBytes] = {kKeyInputReport, kSlotChangedKey, 1, slot};
  return SendOn(kEventInterfaceId, report);
}

bool VirtualKeyboard::ChangeEffect(std::uint8_t effect) {
  const std::uint8_t report[kInputReportBytes] = {kEffectInputReport, 0xE1, 0x08, effect};
  return SendOn(kEventInterfaceId, report);
}

bool VirtualKeyboard::ChangeColorMode(std::uint8_t colorMode) {
  const std::uint8_t report[kInputReportBytes] = {kLightingInputReport, 0x02, 0x0C, colorMode};
  return SendOn(kEventInterfaceId, report);
}

bool VirtualKeyboard::ChangeBrightness(std::uint8_t brightness) {
  const std::uint8_t report[kInputReportBytes] = {kLightingInputReport, 0x00, 0x01, 0x07,
                                                  brightness};
  return SendOn(kEventInterfaceId, report);
}

// Sends the bytes exactly as given, at any length, but is still refused while unplugged.
bool VirtualKeyboard::SendInputReport(std::span<const std::uint8_t> report) {
  return SendOn(kEventInterfaceId, report);
}

// Returns a copy taken under the lock, so the caller gets one consistent snapshot.
VirtualKeyboardState VirtualKeyboard::State() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

std::vector<LoggedReport> VirtualKeyboard::Log() const {
  std::lock_guard lock(m_mutex);
  return std::vector<LoggedReport>(m_log.begin(), m_log.end());
}

// The log always holds the last size() sequence numbers, so oldest is the sequence of its first
// entry. For example, with 100..199 kept: from=150 skips 50, from=20 skips 0 and starts at 100,
// and from=500 skips all and returns nothing.
std::vector<LoggedReport> VirtualKeyboard::LogFrom(std::uint64_t from, std::size_t maxCount) const {
  std::lock_guard lock(m_mutex);
  const std::uint64_t oldest = m_nextSequence - m_log.size();
  const std::size_t skip = static_cast<std::size_t>(
      std::min<std::uint64_t>(from - std::min(from, oldest), m_log.size()));
  const std::size_t count = std::min(maxCount, m_log.size() - skip);
  const auto first = m_log.begin() + static_cast<std::ptrdiff_t>(skip);
  return std::vector<LoggedReport>(first, first + static_cast<std::ptrdiff_t>(count));
}

std::uint64_t VirtualKeyboard::LogEnd() const {
  std::lock_guard lock(m_mutex);
  return m_nextSequence;
}

// Keeps the sequence counter, so a LogEnd value taken before the clear still marks where new
// reports start.
void VirtualKeyboard::ClearLog() {
  std::lock_guard lock(m_mutex);
  m_log.clear();
}

}  // namespace tarnwick
