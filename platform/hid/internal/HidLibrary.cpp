/*
 * Holds the library's single state and routes between the public calls and a backend. Open builds
 * a backend from the replacement factory or from the PV37_HID_BACKEND choice and starts it with
 * the library as its listener. The backend then reports interfaces and input through the listener
 * methods. Opened interface IDs are tracked so that writes and input for other IDs are dropped.
 * Each open or close is posted to the caller's window with a pointer to a record kept for the life
 * of the process.
 */
#include "platform/hid/internal/HidLibrary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <tuple>

#include "platform/DebugOutput.h"
#include "platform/hid/internal/HidrawBackend.h"
#include "platform/hid/internal/RemoteVirtualBackend.h"
#include "platform/hid/internal/VirtualBackend.h"

namespace tarnwick {
namespace {

// The keyboard embedded in this process when the virtual backend is chosen and the virtual
// keyboard program is not running.
VirtualKeyboard& EmbeddedKeyboard() {
  // Created and plugged on first use and never deleted, so it keeps its state from one Open to the
  // next.
  static VirtualKeyboard* keyboard = [] {
    auto* created = new VirtualKeyboard;
    created->Plug();
    return created;
  }();
  return *keyboard;
}

}  // namespace

// Orders records by the four fields a notification fills, so notifications with the same event, ID
// and usage share one kept record.
bool HidLibrary::RecordLess::operator()(const _DEVICE_STATE& a, const _DEVICE_STATE& b) const {
  return std::tie(a.event, a.deviceId, a.usage, a.usagePage) <
         std::tie(b.event, b.deviceId, b.usage, b.usagePage);
}

HidLibrary& HidLibrary::Instance() {
  // Never destroyed: notification records must outlive any message still queued at exit.
  static HidLibrary* library = new HidLibrary;
  return *library;
}

// Takes effect at the next Open; the running backend is left untouched.
BackendFactory HidLibrary::ReplaceBackendFactory(BackendFactory factory) {
  std::lock_guard lifecycle(m_lifecycleMutex);
  std::swap(m_factory, factory);
  return factory;
}

void HidLibrary::SetDeviceFilter(const DeviceFilter& filter) {
  std::lock_guard lock(m_mutex);
  m_filter = filter;
}

void HidLibrary::SetInputCallback(InputReportCallback callback) { m_callback.store(callback); }

std::unique_ptr<HidBackend> HidLibrary::MakeBackend() {
  // A set factory takes precedence over the environment variable, and a null result from it makes
  // Open fail.
  if (m_factory) return m_factory();
  const char* choice = std::getenv("PV37_HID_BACKEND");
  // Only the exact value "virtual" selects this path, which prefers a running program over the
  // embedded keyboard. Any other value, or none, selects hidraw.
  if (choice && std::string_view(choice) == "virtual") {
    if (auto remote = RemoteVirtualBackend::Connect()) {
      platform::DebugTrace("Tarnwick: using the running virtual keyboard program\n");
      return remote;
    }
    platform::DebugTrace(
        "Tarnwick: virtual keyboard program not running; using one in this process\n");
    return std::make_unique<VirtualBackend>(EmbeddedKeyboard());
  }
  return std::make_unique<HidrawBackend>();
}

// Window and message are set and the interfaces cleared before Start, because Start can report
// interfaces and InterfaceOpened needs the window to post them. Returns 1 even when no keyboard is
// present, and 0 when no backend could be made or started.
int HidLibrary::Open(platform::WindowHandle window, std::uint32_t message) {
  std::lock_guard lifecycle(m_lifecycleMutex);
  if (m_backend) {
    m_backend->Stop();
    m_backend.reset();
  }
  {
    std::lock_guard lock(m_mutex);
    m_window = window;
    m_message = message;
    m_interfaces.clear();
  }
  std::unique_ptr<HidBackend> backend = MakeBackend();
  if (!backend || !backend->Start(*this)) {
    std::lock_guard lock(m_mutex);
    m_window = 0;
    m_interfaces.clear();
    return 0;
  }
  m_backend = std::move(backend);
  std::lock_guard lock(m_mutex);
  if (m_interfaces.empty())
    platform::DebugTrace("Tarnwick: no keyboard present; waiting for one\n");
  return 1;
}

// Afterwards WriteReport returns 0 and nothing is posted until the next Open.
void HidLibrary::Close() {
  std::lock_guard lifecycle(m_lifecycleMutex);
  if (m_backend) {
    m_backend->Stop();
    m_backend.reset();
  }
  std::lock_guard lock(m_mutex);
  m_window = 0;
  m_interfaces.clear();
}

// Returns 1 only if a backend is held, the report is non-empty, the ID is open and the backend
// answers kWritten. Holding the lifecycle lock through the write keeps Open or Close from
// destroying the backend under it.
int HidLibrary::WriteReport(std::uint32_t deviceId, std::span<const std::uint8_t> report) {
  std::lock_guard lifecycle(m_lifecycleMutex);
  if (!m_backend || report.empty()) return 0;
  {
    std::lock_guard lock(m_mutex);
    const bool open =
        std::any_of(m_interfaces.begin(), m_interfaces.end(),
                    [&](const HidInterfaceInfo& info) { return info.deviceId == deviceId; });
    if (!open) return 0;
  }
  return m_backend->Write(deviceId, report) == WriteResult::kWritten ? 1 : 0;
}

// Takes the version of the first interface opened, or 0 when none is open.
std::uint16_t HidLibrary::FirmwareVersion() {
  std::lock_guard lock(m_mutex);
  return m_interfaces.empty() ? 0 : m_interfaces.front().firmwareVersion;
}

bool HidLibrary::Wants(const HidInterfaceInfo& info) {
  std::lock_guard lock(m_mutex);
  return FilterAccepts(m_filter, info);
}

// An ID that opens again replaces its stored descriptor instead of adding a second one, yet still
// posts another notification.
void HidLibrary::InterfaceOpened(const HidInterfaceInfo& info) {
  std::unique_lock lock(m_mutex);
  auto known =
      std::find_if(m_interfaces.begin(), m_interfaces.end(),
                   [&](const HidInterfaceInfo& open) { return open.deviceId == info.deviceId; });
  if (known != m_interfaces.end()) {
    *known = info;
  } else {
    m_interfaces.push_back(info);
  }
  Notify(kInterfaceOpened, info, lock);
}

// A close for an ID that was never opened, or is already closed, is ignored and posts nothing.
void HidLibrary::InterfaceClosed(std::uint32_t deviceId) {
  std::unique_lock lock(m_mutex);
  auto known =
      std::find_if(m_interfaces.begin(), m_interfaces.end(),
                   [&](const HidInterfaceInfo& open) { return open.deviceId == deviceId; });
  if (known == m_interfaces.end()) return;
  const HidInterfaceInfo info = *known;
  m_interfaces.erase(known);
  Notify(kInterfaceClosed, info, lock);
}

// The callback is loaded atomically and called without m_mutex held.
void HidLibrary::InputReport(std::uint32_t deviceId, std::span<const std::uint8_t> report) {
  if (report.empty()) return;
  {
    std::lock_guard lock(m_mutex);
    const bool open =
        std::any_of(m_interfaces.begin(), m_interfaces.end(),
                    [&](const HidInterfaceInfo& info) { return info.deviceId == deviceId; });
    if (!open) return;
  }
  const InputReportCallback callback = m_callback.load();
  if (!callback) return;
  // Callers read a fixed number of leading bytes (up to byte 8), so short reports are padded.
  std::array<std::uint8_t, 64> padded{};
  std::vector<std::uint8_t> large;
  const std::uint8_t* bytes = padded.data();
  // A report of up to 64 bytes is zero-padded in the stack array, so a 9-byte report is followed
  // by zeros. A longer one is copied unpadded into a vector. The length passed is always the real
  // size.
  if (report.size() <= padded.size()) {
    std::memcpy(padded.data(), report.data(), report.size());
  } else {
    large.assign(report.begin(), report.end());
    bytes = large.data();
  }
  callback(report[0], bytes, static_cast<int>(report.size()));
}

void HidLibrary::Notify(std::uint32_t event, const HidInterfaceInfo& info,
                        std::unique_lock<std::mutex>& lock) {
  // With no window set, before Open or after a failed Open or Close, nothing is kept or posted.
  if (!m_window) return;
  _DEVICE_STATE record{};
  record.event = event;
  record.deviceId = info.deviceId;
  record.usage = info.usage;
  record.usagePage = info.usagePage;
  const platform::WindowHandle window = m_window;
  const std::uint32_t message = m_message;
  const auto kept = reinterpret_cast<platform::LParam>(KeepRecordLocked(record));
  // A post to another process's window may wait for its receiver; nothing else may wait on
  // the library meanwhile.
  lock.unlock();
  platform::PostToWindow(window, message, 1, kept);
}

// Returns the existing element when an equal record was kept before. Set elements never move, so
// the address stays valid.
const _DEVICE_STATE* HidLibrary::KeepRecordLocked(const _DEVICE_STATE& record) {
  return &*m_records.insert(record).first;
}

const _DEVICE_STATE* HidLibrary::KeepRecord(const _DEVICE_STATE& record) {
  std::lock_guard lock(m_mutex);
  return KeepRecordLocked(record);
}

// Compares addresses without dereferencing lParam, so an arbitrary value is never read as a
// record. The cost is linear in the number of distinct records.
bool HidLibrary::ReadRecord(platform::LParam lParam, _DEVICE_STATE& record) {
  std::lock_guard lock(m_mutex);
  for (const _DEVICE_STATE& kept : m_records) {
    if (reinterpret_cast<platform::LParam>(&kept) == lParam) {
      record = kept;
      return true;
    }
  }
  return false;
}

}  // namespace tarnwick
