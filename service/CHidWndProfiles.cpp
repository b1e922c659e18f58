/*
 * Loads the configuration and profiles from the data folder and sends them to the keyboard.
 * ReloadAll re-reads everything and calls SelectProfile, which loads the chosen slot's profile.
 * ApplyAll reloads, then sends sleep, lighting and keys by part while a loading window shows
 * progress.
 */
#include "devicelink/SendAllKeys.h"
#include "model/FixedText.h"
#include "platform/MessageIds.h"
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "service/CHidWnd.h"
#include "store/ConfigFile.h"
#include "store/ProfileFile.h"

namespace service {

namespace {

// The parts are kMsgApply's wParam; any other value only refreshes, reloads and moves the
// progress.
enum ApplyPart { kApplyEverything = 0, kApplyKeys = 1, kApplyLighting = 2 };

// The keyboard needs this long after the key map before it takes further commands.
constexpr std::uint32_t kAfterKeysPauseMs = 200;
// Stored delay levels are inverted: 0 becomes 3 and 3 becomes 0.
constexpr int kShortestRepeatLevel = 3;

bool IsSlot(int slot) { return slot >= 0 && slot < store::kSlotCount; }

}  // namespace

void CHidWnd::ReloadAll() {
  // Reset before loading so fields absent from the file keep defaults, and repaired after.
  store::ResetConfig(m_config);
  store::LoadConfig(m_config, m_folders.dataFolder);
  store::RepairConfig(m_config);
  SelectProfile(m_config.profile, true);
  m_linkTables.Load(m_folders.dataFolder, m_config.slots);
}

void CHidWnd::SelectProfile(int slot, bool force) {
  if (!IsSlot(slot)) return;
  // A new slot is saved and told to the page; the same slot reloads its profile only when forced.
  if (slot != m_config.profile) {
    m_config.profile = static_cast<std::uint8_t>(slot);
    store::SaveConfig(m_config, m_folders.dataFolder);
    PostToPage(protocol::kMsgSelectProfile, 0, slot);
  } else if (!force) {
    return;
  }
  store::ResetProfile(m_config.current);
  store::LoadProfile(m_config.current, m_folders.dataFolder,
                     model::FixedText(m_config.slots[slot].profileName));
  store::RepairProfile(m_config.current, slot);
  if (m_seams.setRepeatDelay) {
    m_seams.setRepeatDelay(kShortestRepeatLevel - m_config.current.performanceInfo.repeatDelay);
  }
}

void CHidWnd::SetProgress(int percent) {
  if (m_progress) m_progress->SetProgress(percent);
}

void CHidWnd::ApplyAll(int part) {
  if (m_seams.loadingWindow) m_progress = m_seams.loadingWindow(Handle());
  SetProgress(0);
  m_driver.SendRefresh();
  // ApplyAll always works from the files, since ReloadAll resets and re-reads the configuration
  // first.
  ReloadAll();
  SetProgress(20);
  if (part == kApplyEverything) m_driver.SendSleep(m_config.sleep);
  SetProgress(30);
  if (part == kApplyEverything || part == kApplyLighting) {
    m_driver.SendLighting(m_config.current.lightInfo);
  }
  SetProgress(60);
  SetProgress(80);
  if (part == kApplyEverything || part == kApplyKeys) {
    devicelink::SendAllKeys(m_driver, m_config.current,
                            [this](int percent) { SetProgress(percent); });
    m_pacer.PauseAfterWrite(kAfterKeysPauseMs);
  }
  SetProgress(100);
  if (const platform::WindowHandle loading =
          platform::FindTopLevelWindow(protocol::kLoadingDialogTitle)) {
    platform::PostToWindow(loading, protocol::kMsgApply, 0, 0);
  }
  // The loading window lives only for one apply.
  m_progress.reset();
}

void CHidWnd::OnSettingsSaved() {
  ReloadAll();
  m_driver.SendSleep(m_config.sleep);
}

void CHidWnd::OnProfileChosen(int slot) {
  ReloadAll();
  m_config.profile = static_cast<std::uint8_t>(slot);
  m_driver.SendRefresh();
  ApplyAll(kApplyEverything);
}

void CHidWnd::OnPerformance(platform::WParam which, platform::LParam value) {
  if (which == 0) {
    // Kept in memory only; nothing is saved or sent here.
    m_config.pollingRate = static_cast<std::uint8_t>(value);
  } else {
    m_config.keyMode = static_cast<std::uint8_t>(value);
  }
}

}  // namespace service
