/*
 * Owns a hidden window through which the HID library reports interface arrival and removal, keeps
 * the list of open interfaces and writes command reports to them. Arrival and removal come through
 * OnMessage into OnHidNotify, which updates m_deviceList and posts plug messages to the target
 * window. Input reports come through a static callback that reaches the live driver through an
 * atomic global pointer and routes the decoded posts. Each Send method opens the library on
 * demand, looks up the interface by usage pair and pauses through the pacer after writing.
 */
#include "devicelink/CUSBDriver.h"

#include <algorithm>
#include <cstring>

#include "devicelink/InputReportDecoder.h"
#include "model/EffectTable.h"
#include "platform/DebugOutput.h"
#include "platform/MessageIds.h"
#include "platform/hid/KeyboardWireLayout.h"
#include "platform/hid/Tarnwick.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"

namespace devicelink {

namespace {

// Set by each constructor and read by the static input callback to reach the current driver; a
// later driver replaces an earlier one.
std::atomic<CUSBDriver*> g_driver{nullptr};

using tarnwick::kChunkPayload;
using tarnwick::kCommandInterface;
using tarnwick::kCommandReport;
using tarnwick::kKeyMapChunks;
using tarnwick::kKeyMapInterface;
using tarnwick::kKeyMapReport;
using tarnwick::kMacroChunks;
using tarnwick::kMacroInterface;
using tarnwick::kMacroReport;

// Built at compile time: the vendor and product IDs, plus one entry per usage pair in
// kKeyboardInterfaces, counted in entryCount.
constexpr tarnwick::DeviceFilter KeyboardFilter() {
  tarnwick::DeviceFilter filter{tarnwick::kKeyboardVendorId, tarnwick::kKeyboardProductId, 0, {}};
  for (const tarnwick::UsagePair pair : tarnwick::kKeyboardInterfaces)
    filter.entries[filter.entryCount++] = {pair.usage, pair.usagePage};
  return filter;
}
constexpr tarnwick::DeviceFilter kKeyboardFilter = KeyboardFilter();

// Pauses after each kind of write: single commands, the header of a chunked transfer, each data
// chunk, and lighting.
constexpr std::uint32_t kCommandPauseMs = 20;
constexpr std::uint32_t kHeaderPauseMs = 200;
constexpr std::uint32_t kChunkPauseMs = 60;
constexpr std::uint32_t kLightingPauseMs = 200;
// The level sent as 0 in the sleep report; levels 0–3 are sent as 1.
constexpr int kDeepestSleepLevel = 4;

// Device events go through the driver to its target window. Service and page windows are looked up
// by title on every call, and the post is dropped when a window is not found.
void Post(const DecodedPost& post, CUSBDriver& driver) {
  switch (post.target) {
    case DecodedPost::Target::kDeviceEvent:
      driver.PostDeviceEvent(post.wParam, post.code, post.state);
      break;
    case DecodedPost::Target::kServiceWindow:
      if (const platform::WindowHandle service =
              platform::FindTopLevelWindow(protocol::kServiceWindowTitle)) {
        platform::PostToWindow(service, post.message, post.wParam, 0);
      }
      break;
    case DecodedPost::Target::kSettingsPage:
      if (const platform::WindowHandle host =
              platform::FindTopLevelWindow(protocol::kHostWindowTitle)) {
        if (const platform::WindowHandle page =
                platform::FindChildWindow(host, protocol::kPageWindowTitle)) {
          platform::PostToWindow(page, post.message, post.wParam, 0);
        }
      }
      break;
  }
}

}  // namespace

// m_pacer binds either to the caller's pacer or to the member m_deadlinePacer; a caller's pacer
// must outlive the driver.
CUSBDriver::CUSBDriver(ReportPacer* pacer) : m_pacer(pacer ? *pacer : m_deadlinePacer) {
  // The tiny window exists to receive the library's notifications; its handle is passed to
  // tarnwick::Open.
  Create(u"", platform::Rect{1, 1, 2, 2});
  g_driver.store(this);
}

CUSBDriver::~CUSBDriver() {
  CUSBDriver* self = this;
  // Cleared only if this instance is still registered, so destroying an older driver leaves a
  // newer one reachable.
  g_driver.compare_exchange_strong(self, nullptr);
  // Closing waits for the library's thread, so no callback is still running when we go, and
  // nothing is announced to a window that no longer exists.
  tarnwick::SetInputCallback(nullptr);
  tarnwick::Close();
  Destroy();
}

void CUSBDriver::SetTargetWindow(platform::WindowHandle target) { m_targetWindow.store(target); }

bool CUSBDriver::OpenDevice() {
  // An already open library is closed first; the filter and callback are set before Open so they
  // apply to it.
  if (m_opened) tarnwick::Close();
  tarnwick::SetDeviceFilter(kKeyboardFilter);
  tarnwick::SetInputCallback(&CUSBDriver::OnInputReport);
  // Besides Open's result, m_opened becomes 1 when an interface arrives and 0 when the last one
  // leaves.
  m_opened = tarnwick::Open(Handle(), protocol::kMsgHidNotify);
  return m_opened != 0;
}

bool CUSBDriver::ReopenDevice() {
  // The filter and callback are cleared before closing; OpenDevice installs both again.
  tarnwick::SetDeviceFilter(tarnwick::DeviceFilter{});
  tarnwick::SetInputCallback(nullptr);
  tarnwick::Close();
  // Reset so that OpenDevice does not close the library a second time.
  m_opened = 0;
  return OpenDevice();
}

std::uint32_t CUSBDriver::FindInterface(std::uint16_t usage, std::uint16_t usagePage) const {
  for (const tarnwick::_DEVICE_STATE& entry : m_deviceList) {
    // The first match in list order wins; 0 is returned when no listed interface matches.
    if (entry.usage == usage && entry.usagePage == usagePage) return entry.deviceId;
  }
  return 0;
}

void CUSBDriver::PostDeviceEvent(platform::WParam wParam, std::uint8_t code, std::uint16_t state) {
  const platform::WindowHandle target = m_targetWindow.load();
  if (!target) return;
  // state fills the upper 16 bits and code the low byte; for example, state 1 with code 0xDF gives
  // 0x100DF.
  platform::PostToWindow(target, protocol::kMsgDeviceEvent, wParam,
                         static_cast<platform::LParam>((std::uint32_t{state} << 16) | code));
}

platform::LParam CUSBDriver::OnMessage(std::uint32_t message, platform::WParam wParam,
                                       platform::LParam lParam) {
  tarnwick::_DEVICE_STATE record;
  // Only notifications with wParam 1 whose record reads successfully are handled. OnHidNotify
  // returns 1 only when an entry was replaced; everything else falls through to the base window.
  if (message == protocol::kMsgHidNotify && wParam == 1 &&
      tarnwick::ReadNotification(lParam, record)) {
    if (OnHidNotify(record) != 0) return 1;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void CUSBDriver::OnTimer(std::uint64_t id) {
  // The driver timer is one-shot: its first tick stops it, and nothing else happens.
  if (id == protocol::kDriverTimerId) platform::StopTimer(Handle(), protocol::kDriverTimerId);
}

platform::LParam CUSBDriver::OnHidNotify(const tarnwick::_DEVICE_STATE& record) {
  const platform::WindowHandle target = m_targetWindow.load();
  if (record.event == tarnwick::kInterfaceOpened) {
    platform::DebugTrace("MONITOROPEN:dwDeviceID=%x,usage:0x%x,uagePage:0x%x\n", record.deviceId,
                         record.usage, record.usagePage);
    // An interface whose usage pair is already listed just replaces its entry, without a plug
    // message or a timer restart.
    for (tarnwick::_DEVICE_STATE& entry : m_deviceList) {
      if (entry.usage == record.usage && entry.usagePage == record.usagePage) {
        entry = record;
        return 1;
      }
    }
    // Each new usage pair posts plug-in (lParam 1) and restarts the timer, so a keyboard with
    // several interfaces posts once per interface.
    m_deviceList.push_back(record);
    m_opened = 1;
    if (target) platform::PostToWindow(target, protocol::kMsgDevicePlug, 0, 1);
    platform::StartTimer(Handle(), protocol::kDriverTimerId, protocol::kDriverTimerMs);
  } else if (record.event == tarnwick::kInterfaceClosed) {
    platform::DebugTrace("MONITORCLOSE:dwDeviceID=%x,usage:0x%x,uagePage:0x%x\n", record.deviceId,
                         record.usage, record.usagePage);
    // Removal matches by device ID, not by usage pair.
    auto entry = std::find_if(
        m_deviceList.begin(), m_deviceList.end(),
        [&](const tarnwick::_DEVICE_STATE& e) { return e.deviceId == record.deviceId; });
    const bool removed = entry != m_deviceList.end();
    if (removed) m_deviceList.erase(entry);
    // Unplug is posted when the last entry is removed while the library counts as open, or when an
    // unknown ID closes while nothing is listed.
    if (m_deviceList.empty() && (m_opened || !removed)) {
      m_opened = 0;
      platform::StopTimer(Handle(), protocol::kDriverTimerId);
      if (target) platform::PostToWindow(target, protocol::kMsgDevicePlug, 0, 0);
    }
  }
  return 0;
}

void CUSBDriver::OnInputReport(int reportId, const std::uint8_t* report, int length) {
  CUSBDriver* driver = g_driver.load();
  // Reports arriving after the destructor cleared the pointer are dropped.
  if (!driver) return;
  platform::DebugTrace("ID:0x%x,pBuffer=0x%x , Length=0x%x\n", static_cast<unsigned>(reportId),
                       static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(report)),
                       static_cast<unsigned>(length));
  // The rules read nine bytes whatever the length; bytes the report lacks read as zero.
  std::uint8_t b[kDecodedReportBytes] = {};
  // A report longer than kDecodedReportBytes is cut to that length.
  if (report && length > 0)
    std::memcpy(b, report, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof b));
  platform::DebugTrace("%02x %02x %02x %02x %02x %02x %02x %02x\n", b[0], b[1], b[2], b[3], b[4],
                       b[5], b[6], b[7]);
  // One report can yield several posts; they are routed in decoder order.
  for (const DecodedPost& post : DecodeInputReport(b)) Post(post, *driver);
}

// OpenDevice is attempted only while the library counts as closed.
bool CUSBDriver::EnsureOpen() { return m_opened || OpenDevice(); }

bool CUSBDriver::Write(std::uint32_t deviceId, const std::uint8_t (&report)[8]) {
  return tarnwick::WriteReport(deviceId, report) != 0;
}

int CUSBDriver::SendSleep(int level) {
  // The service repairs larger values before they get here; anything else is not a level.
  if (level < 0 || level > kDeepestSleepLevel) return 1;
  if (!EnsureOpen()) return 1;
  // Bytes not listed in the 8-byte initialiser are zero.
  const std::uint8_t report[8] = {kCommandReport, tarnwick::kCommandSleep,
                                  level == kDeepestSleepLevel ? std::uint8_t{0} : std::uint8_t{1}};
  const bool written =
      Write(FindInterface(kCommandInterface.usage, kCommandInterface.usagePage), report);
  // The pause follows even a failed write.
  m_pacer.PauseAfterWrite(kCommandPauseMs);
  return written ? 0 : 1;
}

int CUSBDriver::SendRefresh() {
  if (!EnsureOpen()) return 1;
  const std::uint8_t report[8] = {kCommandReport, tarnwick::kCommandRefresh, 0x01};
  const bool written =
      Write(FindInterface(kCommandInterface.usage, kCommandInterface.usagePage), report);
  m_pacer.PauseAfterWrite(kCommandPauseMs);
  return written ? 0 : 1;
}

// Writes the header to the command interface, then the numbered data chunks to the data interface.
// Only the header write decides the result; chunk writes do not affect it.
int CUSBDriver::SendChunked(const std::uint8_t (&header)[8], std::uint16_t dataUsage,
                            std::uint16_t dataUsagePage, std::uint8_t reportId,
                            const std::uint8_t* data, std::size_t chunks) {
  const bool written =
      Write(FindInterface(kCommandInterface.usage, kCommandInterface.usagePage), header);
  m_pacer.PauseAfterWrite(kHeaderPauseMs);
  const std::uint32_t dataInterface = FindInterface(dataUsage, dataUsagePage);
  // data must hold chunks × kChunkPayload bytes; with a payload of 6, chunk 3 takes bytes 12–17.
  for (std::size_t n = 1; n <= chunks; ++n) {
    // Byte 0 is the data report ID, byte 1 the 1-based chunk number, and bytes 2–7 the payload.
    std::uint8_t chunk[8] = {reportId, static_cast<std::uint8_t>(n)};
    std::memcpy(chunk + 2, data + (n - 1) * kChunkPayload, kChunkPayload);
    Write(dataInterface, chunk);
    m_pacer.PauseAfterWrite(kChunkPauseMs);
  }
  return written ? 0 : 1;
}

int CUSBDriver::SendKeyMap(const KeyMap& keyMap) {
  if (!EnsureOpen()) return 1;
  // Fails to compile unless the key table fills the chunks exactly, so SendChunked reads only
  // within it.
  static_assert(sizeof keyMap.keys == kKeyMapChunks * kChunkPayload);
  const std::uint8_t header[8] = {kCommandReport, tarnwick::kCommandKeyMap, 0x01};
  return SendChunked(header, kKeyMapInterface.usage, kKeyMapInterface.usagePage, kKeyMapReport,
                     keyMap.keys, kKeyMapChunks);
}

int CUSBDriver::SendKeyMacro(const KeyMacroBlock& block, std::uint8_t position) {
  if (!EnsureOpen()) return 1;
  // 242 bytes travel as 41 chunks of six; the last four are zero.
  std::uint8_t padded[kMacroChunks * kChunkPayload] = {};
  std::memcpy(padded, &block, sizeof block);
  // The fourth header byte is position + 1, so position 0 is sent as 1 and 255 wraps to 0.
  const std::uint8_t header[8] = {kCommandReport, tarnwick::kCommandMacro, 0x01,
                                  static_cast<std::uint8_t>(position + 1), 0x01};
  return SendChunked(header, kMacroInterface.usage, kMacroInterface.usagePage, kMacroReport, padded,
                     kMacroChunks);
}

void CUSBDriver::SendLighting(std::uint8_t code, std::uint8_t brightness, std::uint8_t speed,
                              std::uint8_t colorOption) {
  if (!EnsureOpen()) return;
  const std::uint8_t report[8] = {
      kCommandReport, tarnwick::kCommandLighting, code, brightness, speed, colorOption};
  // The outcome of the write is not reported to the caller.
  Write(FindInterface(kCommandInterface.usage, kCommandInterface.usagePage), report);
  m_pacer.PauseAfterWrite(kLightingPauseMs);
}

void CUSBDriver::SendLighting(const model::LightInfo& lighting) {
  // Only the effect is translated, through model::DeviceEffectCode; the other fields pass through
  // unchanged.
  SendLighting(model::DeviceEffectCode(lighting.effect), lighting.brightness, lighting.speed,
               lighting.colorOption);
}

}  // namespace devicelink
