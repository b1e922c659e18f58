/*
 * Picks the foreground source for this desktop from environment variables and live probes, in a
 * fixed order. For each desktop that is present but unusable, it keeps a reason. On Wayland, an X
 * server named by DISPLAY is paired with the native source through WithXWayland. When no native
 * mechanism works, the reasons become a NoForegroundSource's limitations. OpenForegroundSource
 * traces the chosen name and its limitations.
 */
#include "platform/foreground/OpenForegroundSource.h"

#include <cstdlib>
#include <vector>

#include "platform/DebugOutput.h"
#include "platform/foreground/GnomeShellForegroundSource.h"
#include "platform/foreground/HyprlandForegroundSource.h"
#include "platform/foreground/KWinForegroundSource.h"
#include "platform/foreground/NoForegroundSource.h"
#include "platform/foreground/SwayForegroundSource.h"
#include "platform/foreground/WithXWayland.h"
#include "platform/foreground/WlrToplevelForegroundSource.h"
#include "platform/foreground/X11ForegroundSource.h"

namespace platform {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Joined(const std::vector<std::string>& reasons) {
  std::string text;
  // Joins with "; ", so {"a", "b"} gives "a; b".
  for (const auto& reason : reasons) text += (text.empty() ? "" : "; ") + reason;
  return text;
}

std::unique_ptr<ForegroundSource> Choose(const ForegroundOptions& options) {
  std::vector<std::string> reasons;
  const std::string display = Environment("DISPLAY");
  const bool wayland = !Environment("WAYLAND_DISPLAY").empty();

  // A set but unusable Hyprland instance adds its reason, and the search goes on.
  if (!Environment("HYPRLAND_INSTANCE_SIGNATURE").empty()) {
    const std::string folder = HyprlandForegroundSource::InstanceFolder();
    std::string error;
    if (folder.empty()) {
      reasons.push_back("Hyprland: the instance's sockets are missing");
    } else if (HyprlandForegroundSource::Usable(folder, &error)) {
      return std::make_unique<HyprlandForegroundSource>(folder, options.procRoot);
    } else {
      reasons.push_back("Hyprland: " + error);
    }
  }
  if (const std::string socket = Environment("SWAYSOCK"); !socket.empty()) {
    std::string error;
    if (SwayForegroundSource::Usable(socket, &error)) {
      return std::make_unique<SwayForegroundSource>(socket, options.procRoot);
    }
    reasons.push_back("sway: " + error);
  }
  // A desktop that is not there leaves no reason; one that is there but cannot be asked does.
  std::string error;
  // The KWin and GNOME probes run whenever no socket-based desktop matched. Each fills `error`
  // only when its service is on the bus but fails the probe.
  if (KWinForegroundSource::Usable(&error)) {
    return std::make_unique<KWinForegroundSource>(options.clientName, options.procRoot);
  }
  if (!error.empty()) reasons.push_back(error);
  // `error` is reused, so it is cleared to keep KWin's reason out of GNOME's check.
  error.clear();
  if (GnomeShellForegroundSource::Usable(&error)) {
    return std::make_unique<GnomeShellForegroundSource>(options.procRoot);
  }
  if (!error.empty()) reasons.push_back(error);

  if (wayland) {
    const std::string waylandDisplay = Environment("WAYLAND_DISPLAY");
    std::unique_ptr<ForegroundSource> native;
    if (WlrToplevelForegroundSource::Usable(waylandDisplay)) {
      native = std::make_unique<WlrToplevelForegroundSource>(waylandDisplay);
    } else {
      // The generic reason appears only when no earlier desktop left one.
      if (reasons.empty()) {
        reasons.push_back("this Wayland compositor offers no way to learn its focused window");
      }
      std::string why = "native Wayland windows are not seen: " + Joined(reasons);
      // Without DISPLAY there is no X11 fallback, so the reasons are the whole answer.
      if (display.empty()) {
        return std::make_unique<NoForegroundSource>(why + "; it runs no X server for X11 programs");
      }
      native = std::make_unique<NoForegroundSource>(std::move(why));
    }
    // A native source with no X server is used alone; otherwise X11 windows are asked from
    // XWayland beside it.
    if (display.empty()) return native;
    return std::make_unique<WithXWayland>(
        std::move(native), std::make_unique<X11ForegroundSource>(
                               display, X11ForegroundSource::Server::kXWayland, options.procRoot));
  }
  // Reached only off Wayland, where plain X11 is all that remains.
  if (display.empty()) {
    return std::make_unique<NoForegroundSource>(
        "no desktop session: neither WAYLAND_DISPLAY nor DISPLAY is set");
  }
  if (!X11ForegroundSource::Usable(display)) {
    return std::make_unique<NoForegroundSource>(
        "the X server at " + display +
        " cannot be reached or has no window manager that names the active window");
  }
  return std::make_unique<X11ForegroundSource>(display, X11ForegroundSource::Server::kDesktop,
                                               options.procRoot);
}

}  // namespace

std::unique_ptr<ForegroundSource> OpenForegroundSource(const ForegroundOptions& options) {
  auto source = Choose(options);
  // Read once so the trace can append it after the name, as in "from none; no desktop session:
  // ...".
  const std::string limitations = source->Limitations();
  DebugTrace("auto-switch: foreground program from %.*s%s%s\n",
             static_cast<int>(source->Name().size()), source->Name().data(),
             limitations.empty() ? "" : "; ", limitations.c_str());
  return source;
}

}  // namespace platform
