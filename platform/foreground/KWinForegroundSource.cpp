/*
 * Learns KWin's active window by exporting an Activated(iss) method on this program's bus
 * connection and having KWin run a generated script that calls it. AskHelper writes the script
 * file, unloads any leftover copy under the same plugin name, loads and runs it, then waits up to
 * a second for the first report. Unsubscribe unloads the script and deletes the file. OnActivated
 * accepts only calls from the compositor's connection and records that a report arrived.
 */
#include "platform/foreground/KWinForegroundSource.h"

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/DebugOutput.h"
#include "platform/RuntimeFolder.h"
#include "platform/foreground/DesktopBusNames.h"
#include "platform/foreground/KWinScript.h"

namespace platform {
namespace {

constexpr const char* kKWin = "org.kde.KWin";
constexpr const char* kScripting = "org.kde.kwin.Scripting";
constexpr auto kFirstReportWait = std::chrono::seconds(1);

// The script object KWin made for `id`: Plasma 6 puts it under /Scripting, Plasma 5 at the
// root.
bool RunScript(sd_bus* bus, std::int32_t id, std::string* failure) {
  // Tries the Plasma 6 path first. When both paths fail, `failure` holds the last attempt's error.
  for (const std::string& path :
       {"/Scripting/Script" + std::to_string(id), "/" + std::to_string(id)}) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int result = sd_bus_call_method(bus, kKWin, path.c_str(), "org.kde.kwin.Script", "run",
                                          &error, nullptr, "");
    if (result >= 0) return true;
    *failure = CallError(error, result);
    sd_bus_error_free(&error);
  }
  return false;
}

}  // namespace

// Activated takes pid, class and desktop file name (iss), matching the script's callDBus
// arguments, and returns nothing.
const sd_bus_vtable KWinForegroundSource::kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Activated", "iss", "", &KWinForegroundSource::OnActivated,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

KWinForegroundSource::KWinForegroundSource(std::string clientName, std::string procRoot)
    : DesktopBusForegroundSource(kKWin, std::move(procRoot)),
      m_pluginName("tolvane-pv37-foreground-" + clientName) {
  const std::string folder = RuntimeFolder();
  // Without a runtime folder the path stays empty, and Subscribe then refuses, so no script is
  // written.
  if (!folder.empty()) m_scriptPath = folder + "foreground-" + clientName + ".js";
}

KWinForegroundSource::~KWinForegroundSource() { Stop(); }

bool KWinForegroundSource::Usable(std::string* error) {
  auto bus = BusWith(kKWin);
  if (!bus) return false;
  sd_bus_error callError = SD_BUS_ERROR_NULL;
  const int result = sd_bus_call_method(bus->Get(), kKWin, "/Scripting", kScripting,
                                        "isScriptLoaded", &callError, nullptr, "s", "");
  if (result < 0) *error = "KWin offers no scripting interface: " + CallError(callError, result);
  sd_bus_error_free(&callError);
  return result >= 0;
}

bool KWinForegroundSource::Subscribe(sd_bus_slot** slot) {
  if (m_scriptPath.empty()) return false;
  sd_bus_add_object_vtable(Bus()->Get(), slot, kForegroundObjectPath, kForegroundInterface, kVtable,
                           this);
  return true;
}

void KWinForegroundSource::Unsubscribe() {
  // Unloading needs a bus connection; the file is removed even without one.
  if (Bus()) UnloadScript();
  if (!m_scriptPath.empty()) unlink(m_scriptPath.c_str());
}

bool KWinForegroundSource::AskHelper() {
  const char* unique = nullptr;
  sd_bus_get_unique_name(Bus()->Get(), &unique);
  // The script calls back this connection's unique name, and reports are accepted only from a
  // known compositor connection. Without either, nothing is loaded.
  if (CompositorConnection().empty() || !unique) return false;
  {
    // The inner scope closes the file before KWin is asked to load it. A failed write makes the
    // stream false.
    std::ofstream script(m_scriptPath, std::ios::trunc);
    script << KWinScript(unique);
    if (!script) return false;
  }
  // A script of ours left by an earlier run that ended without removing it.
  UnloadScript();
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  std::int32_t id = -1;
  int result = sd_bus_call_method(Bus()->Get(), kKWin, "/Scripting", kScripting, "loadScript",
                                  &error, &reply, "ss", m_scriptPath.c_str(), m_pluginName.c_str());
  // A reply without an integer id also counts as failure.
  if (result >= 0) result = sd_bus_message_read(reply, "i", &id);
  sd_bus_message_unref(reply);
  std::string failure = result < 0 ? CallError(error, result) : "";
  sd_bus_error_free(&error);
  // `id` stays -1 when the read fails, and a negative id is treated as KWin refusing to load the
  // script.
  if (result >= 0 && id >= 0 && RunScript(Bus()->Get(), id, &failure)) {
    AwaitFirstReport();
    return true;
  }
  DebugTrace("auto-switch: KWin did not run the script: %s\n",
             failure.empty() ? "it refused to load it" : failure.c_str());
  return false;
}

void KWinForegroundSource::AwaitFirstReport() {
  // The script reports the active window as it starts; waiting for that lets the first tick,
  // and a one-off question such as the companion's, see it.
  m_reported = false;
  const auto deadline = std::chrono::steady_clock::now() + kFirstReportWait;
  // Dispatching may run OnActivated. The loop ends when the report arrives, when ProcessPending
  // returns false, or when the second is up. Otherwise it waits on the bus for the time left.
  while (!m_reported && Bus()->ProcessPending()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
        deadline - std::chrono::steady_clock::now());
    if (m_reported || left.count() <= 0) break;
    sd_bus_wait(Bus()->Get(), static_cast<std::uint64_t>(left.count()));
  }
}

void KWinForegroundSource::UnloadScript() {
  // The result is ignored, so this can run whether or not a script of ours is loaded.
  sd_bus_call_method(Bus()->Get(), kKWin, "/Scripting", kScripting, "unloadScript", nullptr,
                     nullptr, "s", m_pluginName.c_str());
}

int KWinForegroundSource::OnActivated(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<KWinForegroundSource*>(self);
  // m_reported is set only when TakeReport accepts the message, so a rejected call does not end
  // AwaitFirstReport's wait.
  if (source->FromCompositor(message) && source->TakeReport(message)) source->m_reported = true;
  // Every call is answered, accepted or not, because Activated is a method call.
  return sd_bus_reply_method_return(message, "");
}

}  // namespace platform
