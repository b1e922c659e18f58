/*
 * A tray window that owns a status notifier item. On creation it wires the item's quit action to
 * closing the window, and its settings action to starting the host program when that file is
 * executable. Each plug message from the service refreshes the item's text from the published tray
 * status. Destroying the window drops the item and ends the message loop.
 */
#include "tray/CNotchletWnd.h"

#include <unistd.h>

#include "platform/MessageIds.h"
#include "platform/desktop/ProgramStarter.h"
#include "protocol/ProgramFiles.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tray/TrayStatus.h"

namespace tray {

CNotchletWnd::CNotchletWnd(std::string exeFolder) : m_exeFolder(std::move(exeFolder)) {}

CNotchletWnd::~CNotchletWnd() { Destroy(); }

bool CNotchletWnd::CreateTrayWindow() {
  return Create(protocol::kTrayWindowTitle, platform::Rect{1, 1, 2, 2});
}

bool CNotchletWnd::OnCreate() {
  StatusNotifierItem::Actions actions;
  const std::string settings = m_exeFolder + std::string(protocol::kHostProgramFile);
  // The settings action is offered only when the host program is executable there; otherwise
  // openSettings stays empty.
  if (access(settings.c_str(), X_OK) == 0) {
    actions.openSettings = [settings] { platform::StartProgram(settings); };
  }
  // Quit posts WM_CLOSE instead of tearing down directly, so it takes the window's ordinary close
  // path to OnDestroy.
  actions.quit = [this] { platform::PostToWindow(Handle(), platform::WM_CLOSE, 0, 0); };
  m_item = std::make_unique<StatusNotifierItem>(std::move(actions));
  // The text first: the desktop may ask for the tooltip as soon as the icon is announced.
  Refresh();
  m_item->Start();
  return true;
}

void CNotchletWnd::OnDestroy() {
  m_item.reset();
  platform::QuitMessageLoop(0);
}

platform::LParam CNotchletWnd::OnMessage(std::uint32_t message, platform::WParam wParam,
                                         platform::LParam lParam) {
  if (message == protocol::kMsgDevicePlug) {
    Refresh();
    // The plug message is answered with 1; every other message goes to the base window.
    return 1;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void CNotchletWnd::Refresh() {
  // Before OnCreate makes the item, a refresh does nothing.
  if (m_item) m_item->SetStatusText(DescribeTrayStatus(ReadTrayStatus()));
}

}  // namespace tray
