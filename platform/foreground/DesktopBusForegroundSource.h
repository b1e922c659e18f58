#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"
#include "platform/foreground/SessionBus.h"

namespace platform {

// A desktop whose compositor hands us the focused window over the session bus, through a
// helper of ours that runs inside it (the GNOME Shell extension, the KWin script) and reports
// (pid, window class, app id). Reports wait on the connection until the next tick reads them;
// only the compositor's own connection is believed, and a restarted compositor is followed.
class DesktopBusForegroundSource : public ForegroundSource {
 public:
  ~DesktopBusForegroundSource() override;

  void Follow(bool on) final;
  std::optional<ForegroundProgram> Current() final;

 protected:
  // `compositor` is the compositor's well-known name on the bus ("org.gnome.Shell").
  DesktopBusForegroundSource(const char* compositor, std::string procRoot);

  // The session bus when `compositor` runs on it; nothing otherwise.
  static std::unique_ptr<SessionBus> BusWith(const char* compositor);

  // Ends following: the helper is told first (Unsubscribe), then the connection goes. A class
  // that overrides Unsubscribe calls this from its own destructor.
  void Stop();

  // Has the reports arrive on this connection (a signal match or an object of ours), with
  // `slot` holding the subscription; false when this source cannot follow.
  virtual bool Subscribe(sd_bus_slot** slot) = 0;
  // Has the helper report the focused window now, asking it or starting it afresh; called when
  // following starts and when the compositor comes back. False when it did not answer.
  virtual bool AskHelper() = 0;
  // Undoes what the helper keeps for us outside this connection.
  virtual void Unsubscribe() {}

  SessionBus* Bus() const { return m_bus.get(); }
  // The compositor's connection, or empty when it is not on the bus.
  const std::string& CompositorConnection() const { return m_compositorConnection; }
  // True when `message` comes from the compositor; anyone else on the bus is not believed.
  bool FromCompositor(sd_bus_message* message) const;
  // Takes the report (pid, window class, app id) that `message` carries; false when it carries
  // none. No process and no names mean that nothing has the focus.
  bool TakeReport(sd_bus_message* message);
  void ForgetFocus() { m_focused.reset(); }

 private:
  struct Window {
    int pid = 0;
    std::string appId;
  };

  bool Start();
  void Disconnect();
  static int OnCompositorOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

  const char* m_compositor;
  std::string m_procRoot;
  bool m_following = false;
  std::unique_ptr<SessionBus> m_bus;
  sd_bus_slot* m_reportSlot = nullptr;
  sd_bus_slot* m_ownerSlot = nullptr;
  std::string m_compositorConnection;
  std::optional<Window> m_focused;
  DesktopEntries m_entries;
};

}  // namespace platform
