/*
 * Follows Hyprland's active window through two Unix sockets. While following, the event socket is
 * kept open and drained without waiting on each Current call. An active-window or close line found
 * there marks the cached window stale. A one-off j/activewindow request on the request socket then
 * refreshes the cache. m_stale is set again on every connect, so the first tick after Follow or a
 * reconnect always asks.
 */
#include "platform/foreground/HyprlandForegroundSource.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr int kReplyTimeoutMs = 2000;
constexpr size_t kReplyLimit = 1024 * 1024;
constexpr size_t kPendingLimit = 8 * 1024 * 1024;

bool IsSocket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

HyprlandForegroundSource::HyprlandForegroundSource(std::string instanceFolder, std::string procRoot)
    : m_folder(std::move(instanceFolder)), m_procRoot(std::move(procRoot)) {}

std::string HyprlandForegroundSource::InstanceFolder() {
  const char* signature = std::getenv("HYPRLAND_INSTANCE_SIGNATURE");
  // A slash would let the signature reach outside the hypr folder, so such a value yields no
  // folder.
  if (!signature || !*signature || std::string_view(signature).find('/') != std::string::npos) {
    return {};
  }
  std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
  while (runtime.size() > 1 && runtime.back() == '/') runtime.pop_back();
  // The runtime folder is tried before /tmp/hypr. The first folder whose event socket exists wins.
  for (const std::string& base :
       {runtime.empty() ? std::string() : runtime + "/hypr/", std::string("/tmp/hypr/")}) {
    if (base.empty()) continue;
    const std::string folder = base + signature + "/";
    if (IsSocket(folder + ".socket2.sock")) return folder;
  }
  return {};
}

bool HyprlandForegroundSource::Usable(const std::string& instanceFolder, std::string* error) {
  LocalSocket socket;
  std::string reply;
  // Any bytes received within the timeout count as an answer; the reply's content is not checked.
  if (!socket.Connect(instanceFolder + ".socket.sock", error) ||
      !socket.Send("j/version", kReplyTimeoutMs) ||
      !socket.ReadSome(reply, kReplyTimeoutMs, kReplyLimit)) {
    // Connect writes its own reason when it fails; this generic one covers a failed send or read.
    if (error && error->empty()) *error = "Hyprland does not answer at " + instanceFolder;
    return false;
  }
  return true;
}

void HyprlandForegroundSource::Follow(bool on) {
  m_following = on;
  // Each switch drops the connection, any partial line and the cache. Turning on therefore starts
  // from a new connection and a forced request.
  m_events.Close();
  m_input.clear();
  m_active.reset();
  m_stale = true;
  if (on) ListenForEvents();
}

bool HyprlandForegroundSource::ListenForEvents() {
  m_input.clear();
  m_stale = true;
  return m_events.Connect(m_folder + ".socket2.sock");
}

std::optional<hyprland::ActiveWindow> HyprlandForegroundSource::AskActiveWindow() const {
  LocalSocket socket;
  if (!socket.Connect(m_folder + ".socket.sock") ||
      !socket.Send("j/activewindow", kReplyTimeoutMs)) {
    return std::nullopt;
  }
  // The reply ends when Hyprland closes the connection.
  std::string reply;
  // Reads until ReadSome returns false: at end of stream, on error, after 2 s with nothing new, or
  // once 1 MiB is held.
  while (socket.ReadSome(reply, kReplyTimeoutMs, kReplyLimit)) {
  }
  return hyprland::ParseActiveWindow(reply);
}

std::optional<ForegroundProgram> HyprlandForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  // A lost event connection (Hyprland restarted) is made again on the next tick.
  if (!m_events.IsOpen() && !ListenForEvents()) return std::nullopt;
  // Takes whatever events are already queued, up to 8 MiB pending. False means the connection
  // ended.
  const bool open = m_events.ReadAvailable(m_input, kPendingLimit);
  size_t start = 0;
  // Only complete lines are examined. With "activewindow>>a,b\nopenw" the first line sets m_stale
  // and "openw" waits for the next tick.
  for (size_t end; (end = m_input.find('\n', start)) != std::string::npos; start = end + 1) {
    if (hyprland::ChangesActiveWindow(std::string_view(m_input).substr(start, end - start))) {
      m_stale = true;
    }
  }
  m_input.erase(0, start);
  // Closed here so the next tick reconnects through ListenForEvents, which also forces a fresh
  // request.
  if (!open) m_events.Close();
  // Events are processed before this check, so a change queued since the last tick is answered
  // now.
  if (m_stale) {
    m_active = AskActiveWindow();
    m_stale = false;
  }
  if (!m_active) return std::nullopt;
  return ProgramOfWindow(m_active->pid, m_active->windowClass, m_entries, m_procRoot);
}

}  // namespace platform
