#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/ForegroundSource.h"

struct wl_display;
struct wl_registry;
struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace platform {

// The toplevel-window list of a wlroots compositor (river, labwc, Wayfire, ...): app ids and
// which window is activated, but no processes, so programs are named through their desktop
// files. The compositor's updates wait on the connection until the next tick reads them.
class WlrToplevelForegroundSource final : public ForegroundSource {
 public:
  // `display` as WAYLAND_DISPLAY spells it (a name in the runtime folder or a path).
  explicit WlrToplevelForegroundSource(std::string display);
  ~WlrToplevelForegroundSource() override;
  WlrToplevelForegroundSource(const WlrToplevelForegroundSource&) = delete;
  WlrToplevelForegroundSource& operator=(const WlrToplevelForegroundSource&) = delete;

  void Follow(bool on) override;
  std::optional<ForegroundProgram> Current() override;
  std::string_view Name() const override { return "wlr-toplevel"; }
  std::string Limitations() const override;

  // True when the compositor at `display` offers the toplevel list.
  static bool Usable(const std::string& display);

  struct Toplevel;

 private:
  bool Connect();
  void Disconnect();
  bool ReadPending();

  std::string m_display;
  bool m_following = false;
  wl_display* m_connection = nullptr;
  wl_registry* m_registry = nullptr;
  zwlr_foreign_toplevel_manager_v1* m_manager = nullptr;
  std::vector<std::unique_ptr<Toplevel>> m_toplevels;
  DesktopEntries m_entries;
};

}  // namespace platform
