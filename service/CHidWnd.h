#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devicelink/CUSBDriver.h"
#include "platform/Window.h"
#include "service/LinkTables.h"
#include "service/LoadingWindow.h"
#include "service/ServiceSeams.h"
#include "store/ConfigRecord.h"

namespace service {

// The service's folders, fixed once at start: where the program lies and the user's data
// folder, both ending in '/'.
struct ServiceFolders {
  std::string exeFolder;
  std::string dataFolder;
};

// The service's hidden window "Tolvane PV37_Hid": it owns the keyboard link, the configuration
// with the current profile and the link tables, and reacts to the keyboard, the pages and the
// timers. Large (a whole profile lives inside it), so it is created once on the heap.
class CHidWnd : public platform::Window {
 public:
  CHidWnd(ServiceFolders folders, ServiceSeams seams);
  ~CHidWnd() override;

  // Creates the window under its title; everything OnCreate does happens inside.
  bool CreateServiceWindow();

  // Profile application.
  void ReloadAll();
  void SelectProfile(int slot, bool force);
  void ApplyAll(int part);
  void HandleDeviceEvent(platform::WParam wParam, platform::LParam lParam);
  void RunKeyFunction(int position, bool pressed);
  void LaunchProgram(int layer, int index);
  void OnDevicePlug(bool present);
  void CheckForegroundProgram();
  void StartTrayProgram();

  // Runs once the window is destroyed; the application ends its loop there.
  void SetOnDestroyed(std::function<void()> onDestroyed) { m_onDestroyed = std::move(onDestroyed); }

  const store::ConfigRecord& Config() const { return m_config; }
  const LinkTables& Links() const { return m_linkTables; }
  devicelink::CUSBDriver& Driver() { return m_driver; }
  std::uint32_t SyncMessage() const { return m_syncMessage; }
  int SavedProfile() const { return m_savedProfile; }
  int PendingSyncCode() const { return m_pendingSyncCode; }
  bool LaunchPending() const { return m_launchPending != 0; }

 protected:
  bool OnCreate() override;
  void OnTimer(std::uint64_t id) override;
  void OnDestroy() override;
  // 2304 and the sync broadcast first, then the protocol's messages.
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override;

 private:
  bool OnSyncMessage(int type, int value);
  void OnSettingsSaved();
  void OnProfileChosen(int slot);
  void OnPerformance(platform::WParam which, platform::LParam value);
  void OnFirmwareVersionRequest();

  void PostToPage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
  void BroadcastSync(int type, int value);
  void SetProgress(int percent);
  void FollowForeground(bool on);
  std::u16string FirmwareVersionText(bool present);
  void PublishPresence(bool present, std::u16string_view version);

  ServiceFolders m_folders;
  ServiceSeams m_seams;
  // The fields the service keeps, in the order the window has always held them.
  store::ConfigRecord m_config{};
  std::unique_ptr<LoadingWindow> m_progress;
  std::uint32_t m_syncMessage = 0;
  std::uint8_t m_launchPending = 0;
  devicelink::CUSBDriver m_driver;
  LinkTables m_linkTables;
  int m_pendingSyncCode = 0;
  int m_savedProfile = -1;
  devicelink::DeadlinePacer m_realTimePacer;
  devicelink::ReportPacer& m_pacer;
  std::function<void()> m_onDestroyed;
  bool m_following = false;
  bool m_foregroundExplained = false;
};

}  // namespace service
