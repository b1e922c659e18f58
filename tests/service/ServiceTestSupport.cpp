#include "tests/service/ServiceTestSupport.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/MessageIds.h"
#include "platform/desktop/RegistryKey.h"
#include "protocol/RegistryValues.h"

namespace service_test {
namespace {

class WatchdogWindow : public platform::Window {
 public:
  ~WatchdogWindow() override { Destroy(); }
  bool fired = false;

 protected:
  void OnTimer(std::uint64_t) override { fired = true; }
};

}  // namespace

TempHome::TempHome() {
  char pattern[] = "/tmp/pv37-service-XXXXXX";
  if (!mkdtemp(pattern)) ADD_FAILURE() << "no temporary folder";
  m_root = pattern;
  const std::pair<const char*, std::string> variables[] = {
      {"XDG_RUNTIME_DIR", m_root + "/run"},
      {"XDG_CONFIG_HOME", m_root + "/config"},
      {"PV37_HID_BACKEND", "virtual"},
  };
  for (const auto& [name, value] : variables) {
    const char* previous = std::getenv(name);
    m_saved.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  mkdir((m_root + "/run").c_str(), 0700);
  std::filesystem::create_directories(DataFolder() + "Profiles");
  platform::RegistryKey::Create(protocol::kRegistryKeyName);
}

TempHome::~TempHome() {
  for (const auto& [name, value] : m_saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(m_root, ignored);
}

void PrintTo(const Received& received, std::ostream* out) {
  *out << "{" << received.message << ", " << received.wParam << ", " << received.lParam << "}";
}

RecordingWindow::RecordingWindow(std::u16string_view title, platform::WindowHandle parent) {
  Create(title, platform::Rect{0, 0, 1, 1}, parent);
}

RecordingWindow::~RecordingWindow() {
  m_leaving = true;
  Destroy();
}

platform::LParam RecordingWindow::WindowProc(std::uint32_t message, platform::WParam wParam,
                                             platform::LParam lParam) {
  if (message >= platform::WM_USER || message == platform::WM_CLOSE ||
      (message == platform::WM_DESTROY && !m_leaving)) {
    received.push_back({message, wParam, lParam});
  }
  return Window::WindowProc(message, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done, std::uint32_t watchdogMs) {
  WatchdogWindow watchdog;
  if (!watchdog.Create(u"", platform::Rect{}) ||
      !platform::StartTimer(watchdog.Handle(), 1, watchdogMs)) {
    return false;
  }
  while (!done()) {
    if (watchdog.fired) return false;
    platform::Message message{};
    if (!platform::NextMessage(message)) return false;
    platform::Dispatch(message);
  }
  return true;
}

void PumpReady() {
  platform::Message message{};
  for (int dispatched = 0; platform::PeekNextMessage(message, true); ++dispatched) {
    ASSERT_LT(dispatched, 100000) << "watchdog: the queue never drained";
    platform::Dispatch(message);
  }
}

}  // namespace service_test
