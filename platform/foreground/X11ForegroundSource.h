#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>

#include "platform/foreground/ForegroundSource.h"

namespace platform {

// The focused window of an X server, from the window manager's _NET_ACTIVE_WINDOW and the
// window's _NET_WM_PID (the X resource extension when a client leaves that out). Asked at
// every tick: one round trip costs less than following every property change of the root.
class X11ForegroundSource final : public ForegroundSource {
 public:
  enum class Server {
    kDesktop,   // the session's own X server: connect whenever following
    kXWayland,  // a Wayland compositor's X server, which a connection would start when lazy
  };

  // `display` as DISPLAY spells it.
  X11ForegroundSource(std::string display, Server server, std::string procRoot = "/proc");
  ~X11ForegroundSource() override;
  X11ForegroundSource(const X11ForegroundSource&) = delete;
  X11ForegroundSource& operator=(const X11ForegroundSource&) = delete;

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override;

  // True when an X server answers at `display` and has a window manager that publishes the
  // active window; leaves no connection open.
  static bool Usable(const std::string& display);

 private:
  bool Connect();
  void Disconnect();
  std::optional<xcb_window_t> ActiveWindow();
  int PidOfWindow(xcb_window_t window);

  std::string m_display;
  Server m_server;
  std::string m_procRoot;
  bool m_following = false;
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = 0;
  xcb_atom_t m_activeWindowAtom = 0;
  xcb_atom_t m_pidAtom = 0;
};

// True when an Xwayland process of this user serves `display` (":1"), so connecting to it
// starts nothing.
bool XWaylandRunning(const std::string& display, const std::string& procRoot = "/proc");

}  // namespace platform
