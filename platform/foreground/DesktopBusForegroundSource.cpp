/*
 * Tracks the focused window that a helper inside the compositor reports over the session bus, and
 * turns the latest report into a foreground program. Follow switches this on or off; starting
 * opens the connection, subscribes through the derived class, watches the owner of the
 * compositor's name and asks the helper for a first report. Current restarts when there is no
 * connection, processes pending bus messages, which lets reports arrive through the subscription,
 * then maps the last report through ProgramOfWindow. Stop and Disconnect drop the slots, the
 * connection and the last report.
 */
#include "platform/foreground/DesktopBusForegroundSource.h"

namespace platform {

DesktopBusForegroundSource::DesktopBusForegroundSource(const char* compositor, std::string procRoot)
    : m_compositor(compositor), m_procRoot(std::move(procRoot)) {}

DesktopBusForegroundSource::~DesktopBusForegroundSource() { Disconnect(); }

std::unique_ptr<SessionBus> DesktopBusForegroundSource::BusWith(const char* compositor) {
  auto bus = SessionBus::Open(nullptr);
  // The bus is released when nothing owns the compositor's name on it.
  if (!bus || bus->OwnerOf(compositor).empty()) return nullptr;
  return bus;
}

void DesktopBusForegroundSource::Follow(bool on) {
  // A repeated value does nothing. A failed Start leaves m_following on, so Current tries again.
  if (on == m_following) return;
  m_following = on;
  if (on) {
    Start();
  } else {
    Stop();
  }
}

bool DesktopBusForegroundSource::Start() {
  m_bus = SessionBus::Open(nullptr);
  if (!m_bus) return false;
  // If the subscription fails, the connection is dropped; following stays on.
  if (!Subscribe(&m_reportSlot)) {
    Disconnect();
    return false;
  }
  // The rule keeps only the bus daemon's NameOwnerChanged signals whose first argument is the
  // compositor's name.
  const std::string rule = std::string(
                               "type='signal',sender='org.freedesktop.DBus',"
                               "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                               "arg0='") +
                           m_compositor + "'";
  sd_bus_add_match(m_bus->Get(), &m_ownerSlot, rule.c_str(), &OnCompositorOwnerChanged, this);
  // This is empty when the compositor is not on the bus at start.
  m_compositorConnection = m_bus->OwnerOf(m_compositor);
  return AskHelper();
}

void DesktopBusForegroundSource::Stop() {
  Unsubscribe();
  Disconnect();
}

void DesktopBusForegroundSource::Disconnect() {
  // sd_bus_slot_unref returns null, which clears each field.
  m_reportSlot = sd_bus_slot_unref(m_reportSlot);
  m_ownerSlot = sd_bus_slot_unref(m_ownerSlot);
  m_bus.reset();
  m_focused.reset();
}

bool DesktopBusForegroundSource::FromCompositor(sd_bus_message* message) const {
  const char* sender = sd_bus_message_get_sender(message);
  return sender && m_compositorConnection == sender;
}

bool DesktopBusForegroundSource::TakeReport(sd_bus_message* message) {
  std::int32_t pid = 0;
  const char* windowClass = nullptr;
  const char* appId = nullptr;
  if (sd_bus_message_read(message, "iss", &pid, &windowClass, &appId) < 0) return false;
  // GNOME Shell's app ids are desktop file names ("org.gnome.Terminal.desktop"); KWin's
  // name the desktop file without its ending.
  std::string app = *appId ? appId : windowClass;
  // ".desktop" is 8 characters, so "org.example.App.desktop" becomes "org.example.App".
  if (app.ends_with(".desktop")) app.resize(app.size() - 8);
  if (pid <= 0 && app.empty()) {
    m_focused.reset();
  } else {
    m_focused = Window{pid, app};
  }
  return true;
}

int DesktopBusForegroundSource::OnCompositorOwnerChanged(sd_bus_message* message, void* self,
                                                         sd_bus_error*) {
  auto* source = static_cast<DesktopBusForegroundSource*>(self);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
  // The last report came from the old owner, so it is dropped. An empty or null new owner means
  // the compositor has left the bus. Returning 0 lets other handlers see the signal too.
  source->m_focused.reset();
  source->m_compositorConnection = newOwner ? newOwner : "";
  // A restarted compositor (GNOME Shell on X11 after Alt+F2 r, a crashed KWin) knows nothing
  // of us: its helper tells the focus afresh, or is started again.
  if (!source->m_compositorConnection.empty()) source->AskHelper();
  return 0;
}

std::optional<ForegroundProgram> DesktopBusForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  if (!m_bus && !Start()) return std::nullopt;
  // A failure ends the connection; since m_following stays on, the next call starts afresh.
  if (!m_bus->ProcessPending()) {
    Stop();
    return std::nullopt;
  }
  if (!m_focused) return std::nullopt;
  // Only the latest report is mapped, and this happens on each call.
  return ProgramOfWindow(m_focused->pid, m_focused->appId, m_entries, m_procRoot);
}

}  // namespace platform
