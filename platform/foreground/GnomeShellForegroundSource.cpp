/*
 * Finds GNOME Shell's focused window through an extension object on the session bus. Usable probes
 * GetFocus on a fresh connection, and when that fails it builds the enable command from the
 * Shell's reported version. While following, the base class uses Subscribe to match FocusChanged
 * signals and AskHelper to fetch the current state. Both paths pass the bus message to the base's
 * TakeReport.
 */
#include "platform/foreground/GnomeShellForegroundSource.h"

#include <cstdlib>

#include "platform/foreground/DesktopBusNames.h"

namespace platform {
namespace {

constexpr const char* kShell = "org.gnome.Shell";
constexpr int kFirstModuleFormatVersion = 45;

// Empty when the property call fails or returns no string. `version` is freed on every path, and
// free(nullptr) does nothing.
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
    : DesktopBusForegroundSource(kShell, std::move(procRoot)) {}

std::string GnomeShellForegroundSource::ExtensionFor(const std::string& shellVersion) {
  // atoi reads the leading major number. "43.9" gives 43, which selects the legacy extension.
  // "45.2" gives 45, which selects the module one. An empty or unreadable version gives 0, which
  // also selects the module one.
  const int major = std::atoi(shellVersion.c_str());
  return major > 0 && major < kFirstModuleFormatVersion ? "pv37-foreground-legacy@tolvane"
                                                        : "pv37-foreground@tolvane";
}

bool GnomeShellForegroundSource::Usable(std::string* error) {
  auto bus = BusWith(kShell);
  if (!bus) return false;
  sd_bus_error callError = SD_BUS_ERROR_NULL;
  const int result = sd_bus_call_method(bus->Get(), kShell, kForegroundObjectPath,
                                        kForegroundInterface, "GetFocus", &callError, nullptr, "");
  sd_bus_error_free(&callError);
  // Any successful GetFocus shows that the extension's object answers, even when no window has the
  // focus; the reply itself is not read.
  if (result >= 0) return true;
  *error =
      "GNOME Shell tells the focused window only through our extension, which is not "
      "enabled: run \"gnome-extensions enable " +
      ExtensionFor(ShellVersion(bus->Get())) + "\" and log in again";
  return false;
}

bool GnomeShellForegroundSource::Subscribe(sd_bus_slot** slot) {
  sd_bus_match_signal(Bus()->Get(), slot, nullptr, kForegroundObjectPath, kForegroundInterface,
                      "FocusChanged", &OnFocusChanged, this);
  return true;
}

bool GnomeShellForegroundSource::AskHelper() {
  sd_bus_message* reply = nullptr;
  const int result = sd_bus_call_method(Bus()->Get(), kShell, kForegroundObjectPath,
                                        kForegroundInterface, "GetFocus", nullptr, &reply, "");
  // ForgetFocus runs whether or not the call succeeded, and before TakeReport, so a failed call
  // does not leave the previous report standing.
  ForgetFocus();
  if (result >= 0) TakeReport(reply);
  sd_bus_message_unref(reply);
  return result >= 0;
}

int GnomeShellForegroundSource::OnFocusChanged(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<GnomeShellForegroundSource*>(self);
  // Signals whose sender FromCompositor rejects are dropped unread.
  if (source->FromCompositor(message)) source->TakeReport(message);
  return 0;
}

}  // namespace platform
