#pragma once

#include <functional>
#include <string>

struct sd_bus;
struct sd_bus_slot;

namespace tray {

// The tray icon as a StatusNotifierItem on the session bus, with its menu over the dbusmenu
// interface. Registers with the desktop's StatusNotifierWatcher now and whenever one appears;
// without a session bus or a watcher it stays quiet. Runs in the calling thread's loop.
class StatusNotifierItem {
 public:
  struct Actions {
    std::function<void()> openSettings;  // null: the menu offers no settings entry
    std::function<void()> quit;
  };

  explicit StatusNotifierItem(Actions actions);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  // False without a session bus; the item then does nothing.
  bool Start();
  // The tooltip's and the menu's first line; announced to the desktop when it changed.
  void SetStatusText(const std::string& text);

  // Tells the desktop's StatusNotifierWatcher about the icon (again, when a tray appeared).
  void AnnounceToWatcher();

  const std::string& StatusText() const { return m_statusText; }
  const std::string& BusName() const { return m_busName; }
  const Actions& GetActions() const { return m_actions; }
  unsigned MenuRevision() const { return m_menuRevision; }

 private:
  void Process();
  void UpdateWatch();

  Actions m_actions;
  std::string m_statusText;
  std::string m_busName;
  unsigned m_menuRevision = 1;
  sd_bus* m_bus = nullptr;
  sd_bus_slot* m_itemSlot = nullptr;
  sd_bus_slot* m_menuSlot = nullptr;
  sd_bus_slot* m_watcherSlot = nullptr;
  int m_fd = -1;
};

}  // namespace tray
