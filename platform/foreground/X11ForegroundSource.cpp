/*
 * Finds the foreground program on an X server by reading _NET_ACTIVE_WINDOW from the root window
 * and mapping that window to a process. The window's _NET_WM_PID is tried first, then the pid that
 * the X-Resource extension reports for the client that created it, and ProgramOfProcess turns that
 * pid into a name. The connection is opened lazily by Current and dropped on any error, so the
 * next tick tries again. For Xwayland, a connection is attempted only while an Xwayland process
 * for that display is running, which XWaylandRunning checks by scanning process command lines.
 */
#include "platform/foreground/X11ForegroundSource.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/res.h>

#include <cstdlib>
#include <memory>

#include "platform/foreground/ProcessProgram.h"

namespace platform {
namespace {

// xcb replies are allocated with malloc and must be released with free.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
  const auto cookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
  XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first 32-bit value of a window property of the given type.
std::optional<std::uint32_t> CardinalProperty(xcb_connection_t* connection, xcb_window_t window,
                                              xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return std::nullopt;
  // Asks for one 32-bit unit at offset 0.
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1);
  XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr));
  // A 32-bit format and at least 4 bytes are required before the value can be read.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return std::nullopt;
  }
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The process of the client that created `window`, as the server saw it connect.
int ClientPid(xcb_connection_t* connection, xcb_window_t window) {
  xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
  const auto cookie = xcb_res_query_client_ids(connection, 1, &spec);
  XcbReply<xcb_res_query_client_ids_reply_t> reply(
      xcb_res_query_client_ids_reply(connection, cookie, nullptr));
  if (!reply) return 0;
  for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
       xcb_res_client_id_value_next(&it)) {
    // The reply may hold ids of other kinds; only an entry carrying the local-client pid counts,
    // and 0 is returned when there is none.
    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
        xcb_res_client_id_value_value_length(it.data) >= 1) {
      return static_cast<int>(*xcb_res_client_id_value_value(it.data));
    }
  }
  return 0;
}

}  // namespace

X11ForegroundSource::X11ForegroundSource(std::string display, Server server, std::string procRoot)
    : m_display(std::move(display)), m_server(server), m_procRoot(std::move(procRoot)) {}

X11ForegroundSource::~X11ForegroundSource() { Disconnect(); }

std::string_view X11ForegroundSource::Name() const {
  return m_server == Server::kXWayland ? "xwayland" : "x11";
}

void X11ForegroundSource::Follow(bool on) {
  m_following = on;
  if (!on) Disconnect();
}

bool X11ForegroundSource::Connect() {
  int screenNumber = 0;
  // xcb_connect returns an object even on failure, so the error is checked and Disconnect still
  // frees it.
  m_connection = xcb_connect(m_display.c_str(), &screenNumber);
  if (xcb_connection_has_error(m_connection)) {
    Disconnect();
    return false;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
  // screenNumber comes from the display string; for example, ":0.1" gives 1, so one screen is
  // skipped.
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem) {
    Disconnect();
    return false;
  }
  m_root = screens.data->root;
  m_activeWindowAtom = InternAtom(m_connection, "_NET_ACTIVE_WINDOW");
  m_pidAtom = InternAtom(m_connection, "_NET_WM_PID");
  return true;
}

void X11ForegroundSource::Disconnect() {
  if (m_connection) xcb_disconnect(m_connection);
  m_connection = nullptr;
}

std::optional<xcb_window_t> X11ForegroundSource::ActiveWindow() {
  return CardinalProperty(m_connection, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW);
}

int X11ForegroundSource::PidOfWindow(xcb_window_t window) {
  const auto pid = CardinalProperty(m_connection, window, m_pidAtom, XCB_ATOM_CARDINAL);
  // A missing or zero _NET_WM_PID falls back to the client pid the server recorded.
  if (pid && *pid > 0) return static_cast<int>(*pid);
  return ClientPid(m_connection, window);
}

std::optional<ForegroundProgram> X11ForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  if (!m_connection) {
    // Checked before every connection attempt, so while no Xwayland runs, each tick costs a /proc
    // scan and no connect.
    if (m_server == Server::kXWayland && !XWaylandRunning(m_display)) return std::nullopt;
    if (!Connect()) return std::nullopt;
  }
  const auto window = ActiveWindow();
  // A failed request leaves the connection in error, and ActiveWindow returns nothing in that case
  // as well as for a plain missing property, so the connection state is what tells them apart.
  if (xcb_connection_has_error(m_connection)) {
    // The server went away (a compositor restarts Xwayland); the next tick connects again.
    Disconnect();
    return std::nullopt;
  }
  // None while a window of the Wayland compositor itself has the focus.
  if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
  return ProgramOfProcess(PidOfWindow(*window), m_procRoot);
}

bool X11ForegroundSource::Usable(const std::string& display) {
  if (display.empty()) return false;
  X11ForegroundSource probe(display, Server::kDesktop);
  if (!probe.Connect()) return false;
  // A window manager that follows the desktop conventions names the root's supporting window.
  const xcb_atom_t supporting = InternAtom(probe.m_connection, "_NET_SUPPORTING_WM_CHECK");
  // Either the window-manager check or an existing active window is enough.
  return CardinalProperty(probe.m_connection, probe.m_root, supporting, XCB_ATOM_WINDOW) ||
         probe.ActiveWindow();
}

bool XWaylandRunning(const std::string& display, const std::string& procRoot) {
  // ":1.0" names screen 0 of the server that Xwayland was started for as ":1".
  const size_t colon = display.rfind(':');
  // The dot is searched only after the colon, so a dot in a host name before it is ignored. ":1"
  // with no dot gives npos, and substr keeps the whole string.
  const size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
  const std::string server = display.substr(0, dot);
  DIR* dir = opendir(procRoot.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    // Only entries starting with 1 to 9 can be process ids.
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string folder = procRoot + "/" + entry->d_name;
    struct stat st {};
    // Only processes of this user are considered.
    if (stat(folder.c_str(), &st) != 0 || st.st_uid != getuid()) continue;
    // The command line is NUL-separated; its first element is the executable path.
    const std::string commandLine = ReadProcFile(folder + "/cmdline", 512);
    const size_t end = commandLine.find('\0');
    if (end == std::string::npos || FileNameOf(commandLine.substr(0, end)) != "Xwayland") continue;
    // The display is the first argument.
    const size_t next = commandLine.find('\0', end + 1);
    // With no second NUL, next is npos and the rest of the read bytes is compared.
    if (commandLine.substr(end + 1, next - end - 1) == server) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace platform
