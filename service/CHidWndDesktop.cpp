/*
 * Follows the program in front for the auto-switch timer and starts the tray program, reaching the
 * desktop only through the seams.
 */
#include "platform/DebugOutput.h"
#include "platform/Text.h"
#include "protocol/ProgramFiles.h"
#include "protocol/WindowTitles.h"
#include "service/CHidWnd.h"

namespace service {

void CHidWnd::FollowForeground(bool on) {
  // m_following keeps Follow from being called twice with the same state.
  if (!m_seams.foreground || m_following == on) return;
  m_seams.foreground->Follow(on);
  m_following = on;
}

void CHidWnd::CheckForegroundProgram() {
  // The source's limitations are logged once, on the first tick.
  if (!m_foregroundExplained) {
    m_foregroundExplained = true;
    const std::string why = m_seams.foreground
                                ? m_seams.foreground->Limitations()
                                : std::string("no way to learn the program in front");
    if (!why.empty()) platform::DebugTrace("auto-switch: %s\n", why.c_str());
  }
  if (!m_seams.foreground) return;
  const std::optional<platform::ForegroundProgram> program = m_seams.foreground->Current();
  if (!program) return;
  const std::optional<int> slot = m_linkTables.SlotOf(program->matchName);
  // Unlinked programs and the slot already current change nothing; otherwise the linked slot is
  // selected and everything is sent.
  if (!slot || *slot == m_config.profile) return;
  platform::DebugTrace("auto-switch: \"%s\" (%s) is linked to slot %d\n",
                       platform::Utf16ToUtf8(program->matchName).c_str(),
                       std::string(m_seams.foreground->Name()).c_str(), *slot);
  SelectProfile(*slot, false);
  m_driver.SendRefresh();
  ApplyAll(0);
}

void CHidWnd::StartTrayProgram() {
  // An existing tray window means the tray program runs, so no second copy is started.
  if (platform::FindTopLevelWindow(protocol::kTrayWindowTitle)) return;
  if (m_seams.startProgram) {
    m_seams.startProgram(m_folders.exeFolder + std::string(protocol::kTrayProgramFile));
  }
}

}  // namespace service
