#include "platform/foreground/GnomeShellForegroundSource.h"

#include <cstdlib>

#include "platform/foreground/DesktopBusNames.h"

namespace platform {
namespace {

constexpr const char* kShell = "org.gnome.Shell";
constexpr int kFirstModuleFormatVersion = 45;

std::string ShellVersion(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  char* version = nullptr;
  std::string text;
  if (sd_bus_get_property_string(bus, kShell, "/org/gnome/Shell", kShell, "ShellVersion", &error,
                                 &version) >= 0 &&
      version) {
    text = version;
  }
  std::free(version);
  sd_bus_error_free(&error);
  return text;
}

}  // namespace

GnomeShellForegroundSource::GnomeShellForegroundSource(std::string procRoot)
    : m_procRoot(std::move(procRoot)) {}

GnomeShellForegroundSource::~GnomeShellForegroundSource() { Stop(); }

std::string GnomeShellForegroundSource::ExtensionFor(const std::string& shellVersion) {
  const int major = std::atoi(shellVersion.c_str());
  return major > 0 && major < kFirstModuleFormatVersion ? "pv37-foreground-legacy@tolvane"
                                                        : "pv37-foreground@tolvane";
}

bool GnomeShellForegroundSource::Usable(std::string* error) {
  auto bus = SessionBus::Open(nullptr);
  if (!bus) return false;
  if (bus->OwnerOf(kShell).empty()) {
    return false;
  }
  sd_bus_error callError = SD_BUS_ERROR_NULL;
  const int result = sd_bus_call_method(bus->Get(), kShell, kForegroundObjectPath,
                                        kForegroundInterface, "GetFocus", &callError, nullptr, "");
  sd_bus_error_free(&callError);
  if (result >= 0) return true;
  *error =
      "GNOME Shell tells the focused window only through our extension, which is not "
      "enabled: run \"gnome-extensions enable " +
      ExtensionFor(ShellVersion(bus->Get())) + "\" and log in again";
  return false;
}

void GnomeShellForegroundSource::Follow(bool on) {
  if (on == m_following) return;
  m_following = on;
  if (on) {
    Start();
  } else {
    Stop();
  }
}

bool GnomeShellForegroundSource::Start() {
  m_bus = SessionBus::Open(nullptr);
  if (!m_bus) return false;
  sd_bus_match_signal(m_bus->Get(), &m_signalSlot, nullptr, kForegroundObjectPath,
                      kForegroundInterface, "FocusChanged", &OnFocusChanged, this);
  const std::string rule = std::string(
                               "type='signal',sender='org.freedesktop.DBus',"
                               "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                               "arg0='") +
                           kShell + "'";
  sd_bus_add_match(m_bus->Get(), &m_ownerSlot, rule.c_str(), &OnShellOwnerChanged, this);
  return AskFocus();
}

void GnomeShellForegroundSource::Stop() {
  m_signalSlot = sd_bus_slot_unref(m_signalSlot);
  m_ownerSlot = sd_bus_slot_unref(m_ownerSlot);
  m_bus.reset();
  m_focused.reset();
}

bool GnomeShellForegroundSource::AskFocus() {
  m_shellOwner = m_bus->OwnerOf(kShell);
  sd_bus_message* reply = nullptr;
  const int result = sd_bus_call_method(m_bus->Get(), kShell, kForegroundObjectPath,
                                        kForegroundInterface, "GetFocus", nullptr, &reply, "");
  m_focused.reset();
  if (result >= 0) Take(reply);
  sd_bus_message_unref(reply);
  return result >= 0;
}

void GnomeShellForegroundSource::Take(sd_bus_message* message) {
  std::int32_t pid = 0;
  const char* windowClass = nullptr;
  const char* appId = nullptr;
  if (sd_bus_message_read(message, "iss", &pid, &windowClass, &appId) < 0) return;
  // The Shell's app ids are desktop file names ("org.gnome.Terminal.desktop").
  std::string app = *appId ? appId : windowClass;
  if (app.ends_with(".desktop")) app.resize(app.size() - 8);
  if (pid <= 0 && app.empty()) {
    m_focused.reset();
  } else {
    m_focused = Window{pid, app};
  }
}

int GnomeShellForegroundSource::OnFocusChanged(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<GnomeShellForegroundSource*>(self);
  const char* sender = sd_bus_message_get_sender(message);
  // Only the Shell tells us what has the focus; anyone else on the bus is ignored.
  if (sender && source->m_shellOwner == sender) source->Take(message);
  return 0;
}

int GnomeShellForegroundSource::OnShellOwnerChanged(sd_bus_message*, void* self, sd_bus_error*) {
  // A restarted Shell (on X11, Alt+F2 r) tells the focus afresh.
  static_cast<GnomeShellForegroundSource*>(self)->AskFocus();
  return 0;
}

std::optional<ForegroundProgram> GnomeShellForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  if (!m_bus && !Start()) return std::nullopt;
  if (!m_bus->ProcessPending()) {
    Stop();
    return std::nullopt;
  }
  if (!m_focused) return std::nullopt;
  return ProgramOfWindow(m_focused->pid, m_focused->appId, m_entries, m_procRoot);
}

}  // namespace platform
