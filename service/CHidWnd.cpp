/*
 * Runs the service's hidden window. OnCreate registers the sync broadcast, opens the keyboard and
 * loads the settings. OnMessage routes the reopen request, the sync broadcast and the protocol
 * messages to handlers in the other service files. Sync types 0, 20 and 1 switch profiles.
 * PostToPage sends to the page inside the host window, and BroadcastSync sends to every window.
 */
#include "service/CHidWnd.h"

#include <utility>

#include "platform/DebugOutput.h"
#include "platform/MessageIds.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"

namespace service {

namespace {
// The hidden window sits at (1, 1), one pixel wide and high, and is never shown.
constexpr platform::Rect kHiddenRect{1, 1, 2, 2};
}  // namespace

// m_driver reads m_seams.pacer, and m_pacer may bind m_realTimePacer, so both depend on those
// members being declared earlier; without a pacer seam the real-time pacer serves.
CHidWnd::CHidWnd(ServiceFolders folders, ServiceSeams seams)
    : m_folders(std::move(folders)),
      m_seams(std::move(seams)),
      m_driver(m_seams.pacer),
      m_pacer(m_seams.pacer ? *m_seams.pacer : m_realTimePacer) {}

CHidWnd::~CHidWnd() { Destroy(); }

bool CHidWnd::CreateServiceWindow() { return Create(protocol::kServiceWindowTitle, kHiddenRect); }

platform::LParam CHidWnd::OnMessage(std::uint32_t message, platform::WParam wParam,
                                    platform::LParam lParam) {
  // Checked before the switch, so a reopen request still reaches the default processing once the
  // device is reopened.
  if (message == protocol::kMsgReopenHid) {
    m_driver.ReopenDevice();
    return DefaultProc(message, wParam, lParam);
  }
  // m_syncMessage stays 0 until OnCreate registers the name, so the guard keeps message 0 from
  // being taken for the broadcast.
  if (m_syncMessage != 0 && message == m_syncMessage) {
    // One case consumes the broadcast; the others leave it to the default processing.
    if (OnSyncMessage(static_cast<int>(wParam), static_cast<int>(lParam))) return 1;
    return DefaultProc(message, wParam, lParam);
  }
  switch (message) {
    case protocol::kMsgDevicePlug:
      OnDevicePlug(lParam != 0);
      return 1;
    case protocol::kMsgApply:
      ApplyAll(static_cast<int>(wParam));
      return 1;
    case protocol::kMsgSettingsSaved:
      OnSettingsSaved();
      return 1;
    case protocol::kMsgDeviceEvent:
      HandleDeviceEvent(wParam, lParam);
      return 1;
    case protocol::kMsgSelectProfile:
      OnProfileChosen(static_cast<int>(wParam));
      return 1;
    case protocol::kMsgPerformance:
      OnPerformance(wParam, lParam);
      return 1;
    case protocol::kMsgLaunchProgram:
      LaunchProgram(static_cast<int>(wParam), static_cast<int>(lParam));
      return 1;
    case protocol::kMsgFirmwareVersion:
      OnFirmwareVersionRequest();
      return 1;
    case protocol::kMsgUpdaterStarting:
      return 1;
    default:
      return Window::OnMessage(message, wParam, lParam);
  }
}

bool CHidWnd::OnCreate() {
  m_syncMessage = platform::RegisterMessageName(protocol::kSyncMessageName);
  SetTitle(protocol::kServiceWindowTitle);
  m_driver.SetTargetWindow(Handle());
  // The target window is set before the device is opened, and the tray program starts only when
  // OpenDevice succeeds.
  if (m_driver.OpenDevice()) StartTrayProgram();
  ReloadAll();
  return true;
}

void CHidWnd::OnTimer(std::uint64_t id) {
  if (id == protocol::kAutoSwitchTimerId) {
    CheckForegroundProgram();
  } else if (id == protocol::kLaunchDebounceTimerId) {
    // The debounce timer is stopped on its first tick, so it fires once and RunKeyFunction takes
    // launch presses again 500 ms later.
    m_launchPending = 0;
    platform::StopTimer(Handle(), protocol::kLaunchDebounceTimerId);
  }
}

void CHidWnd::OnDestroy() {
  if (const platform::WindowHandle osd = platform::FindTopLevelWindow(protocol::kOsdWindowTitle)) {
    platform::PostToWindow(osd, platform::WM_DESTROY, 0, 0);
  }
  platform::StopTimer(Handle(), protocol::kAutoSwitchTimerId);
  FollowForeground(false);
  if (m_onDestroyed) m_onDestroyed();
}

// Type 1 selects the 1-based slot in value and remembers the profile to return to, only on the
// first such switch; -1 returns there. Example: on slot 2, value 4 saves 2 and selects 3, and -1
// then selects 2. Only -1 with nothing saved returns true.
bool CHidWnd::OnSyncMessage(int type, int value) {
  switch (type) {
    case 0:
    case 20:
      SelectProfile(value, false);
      m_driver.SendRefresh();
      break;
    case 1:
      if (value == -1) {
        if (m_savedProfile < 0) return true;
        const int saved = m_savedProfile;
        m_savedProfile = -1;
        SelectProfile(saved, false);
      } else {
        if (m_savedProfile < 0) m_savedProfile = m_config.profile;
        SelectProfile(value - 1, false);
      }
      m_driver.SendRefresh();
      break;
    default:
      break;
  }
  return false;
}

void CHidWnd::PostToPage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  const platform::WindowHandle host = platform::FindTopLevelWindow(protocol::kHostWindowTitle);
  // The page is looked up inside the host at each send; with no host or no page the message is
  // dropped.
  if (!host) return;
  if (const platform::WindowHandle page =
          platform::FindChildWindow(host, protocol::kPageWindowTitle)) {
    platform::PostToWindow(page, message, wParam, lParam);
  }
}

void CHidWnd::BroadcastSync(int type, int value) {
  if (m_syncMessage == 0) return;
  platform::PostToWindow(platform::kBroadcast, m_syncMessage, static_cast<platform::WParam>(type),
                         value);
}

}  // namespace service
