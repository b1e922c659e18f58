/*
 * Follows the activated window through the wlroots foreign-toplevel protocol. Connect binds the
 * toplevel manager found in the registry. Each announced toplevel gets a heap Toplevel whose
 * listener stages the app id and state until the done event commits them, and two bounded round
 * trips fill the list. Current reads whatever the compositor has sent without blocking, drops
 * closed toplevels, and names the first activated one through its desktop entry, with no process
 * id. A failed read or a missing connection leads to a fresh connection.
 */
#include "platform/foreground/WlrToplevelForegroundSource.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/Text.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace platform {

// Each one is kept on the heap because its address is the listener data of its handle, and that
// address must stay put while m_toplevels grows.
struct WlrToplevelForegroundSource::Toplevel {
  zwlr_foreign_toplevel_handle_v1* handle = nullptr;
  bool closed = false;
  // The compositor sends a window's changes, then "done" to apply them together.
  std::string appId;
  bool activated = false;
  std::string pendingAppId;
  bool pendingActivated = false;
};

namespace {

using Toplevel = WlrToplevelForegroundSource::Toplevel;

constexpr int kReplyTimeoutMs = 2000;
// Binds at most version 3, the version whose eight events the listener table below covers; a
// compositor offering less is bound at its own version.
constexpr std::uint32_t kHighestVersion = 3;

// wl_display_roundtrip waits without a bound; a compositor that hangs must not hang us.
bool Roundtrip(wl_display* display) {
  // Sends a sync request and reads events until its callback fires or two seconds pass; the result
  // is true only if the callback fired.
  bool done = false;
  wl_callback* callback = wl_display_sync(display);
  static const wl_callback_listener listener{
      [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
  wl_callback_add_listener(callback, &listener, &done);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
  while (!done) {
    // prepare_read fails while events are already queued, so those are dispatched first, which may
    // already run the callback.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) break;
    }
    if (done) {
      wl_display_cancel_read(display);
      break;
    }
    // The sync request must reach the compositor before waiting for its answer.
    wl_display_flush(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{wl_display_get_fd(display), POLLIN, 0};
    // On timeout or a poll error, the prepared read is cancelled, because each prepare_read must
    // be paired with either a read or a cancel.
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      break;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) break;
  }
  // Destroyed even after a timeout, so a late reply cannot write into the stack variable `done`.
  wl_callback_destroy(callback);
  return done;
}

void OnTitle(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void OnAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
  // A null app id is stored as empty, which Current skips.
  static_cast<Toplevel*>(data)->pendingAppId = appId ? appId : "";
}
void OnOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void OnState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
  auto* toplevel = static_cast<Toplevel*>(data);
  // Each state event carries the whole set of states, so activation is cleared before the scan.
  toplevel->pendingActivated = false;
  const auto* values = static_cast<const std::uint32_t*>(states->data);
  // states->size counts bytes, not entries.
  for (size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
    if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
      toplevel->pendingActivated = true;
  }
}
void OnDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
  auto* toplevel = static_cast<Toplevel*>(data);
  // Current reads only these committed values, never the staged ones.
  toplevel->appId = toplevel->pendingAppId;
  toplevel->activated = toplevel->pendingActivated;
}
void OnClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
  // The toplevel is only marked here; Current's sweep destroys the handle and drops the entry.
  static_cast<Toplevel*>(data)->closed = true;
}
void OnParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}

// The order must match the protocol's event order: title, app_id, output_enter, output_leave,
// state, done, closed, parent. OnOutput serves both output events.
const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener{
    OnTitle, OnAppId, OnOutput, OnOutput, OnState, OnDone, OnClosed, OnParent};

}  // namespace

WlrToplevelForegroundSource::WlrToplevelForegroundSource(std::string display)
    : m_display(std::move(display)) {}

WlrToplevelForegroundSource::~WlrToplevelForegroundSource() { Disconnect(); }

std::string WlrToplevelForegroundSource::Limitations() const {
  return "this compositor names its windows by app id, not by process: native Wayland programs "
         "are named by their desktop file";
}

bool WlrToplevelForegroundSource::Usable(const std::string& display) {
  WlrToplevelForegroundSource probe(display);
  return probe.Connect();
}

void WlrToplevelForegroundSource::Follow(bool on) {
  m_following = on;
  Disconnect();
  if (on) Connect();
}

bool WlrToplevelForegroundSource::Connect() {
  // An empty display passes null, so libwayland takes WAYLAND_DISPLAY from the environment.
  m_connection = wl_display_connect(m_display.empty() ? nullptr : m_display.c_str());
  if (!m_connection) return false;
  m_registry = wl_display_get_registry(m_connection);
  static const wl_registry_listener registryListener{
      [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
         std::uint32_t version) {
        auto* self = static_cast<WlrToplevelForegroundSource*>(data);
        // Only the first matching manager global is bound; later ones are ignored.
        if (self->m_manager ||
            std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0) {
          return;
        }
        self->m_manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
                             std::min(version, kHighestVersion)));
        static const zwlr_foreign_toplevel_manager_v1_listener managerListener{
            [](void* owner, zwlr_foreign_toplevel_manager_v1*,
               zwlr_foreign_toplevel_handle_v1* handle) {
              auto* source = static_cast<WlrToplevelForegroundSource*>(owner);
              // Events for this handle arriving later in the same dispatch fill this struct.
              auto toplevel = std::make_unique<Toplevel>();
              toplevel->handle = handle;
              zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener,
                                                           toplevel.get());
              source->m_toplevels.push_back(std::move(toplevel));
            },
            [](void*, zwlr_foreign_toplevel_manager_v1*) {}};
        zwlr_foreign_toplevel_manager_v1_add_listener(self->m_manager, &managerListener, self);
      },
      [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(m_registry, &registryListener, this);
  // The first round trip brings the globals, the second the windows that exist.
  if (!Roundtrip(m_connection) || !m_manager || !Roundtrip(m_connection)) {
    Disconnect();
    return false;
  }
  return true;
}

void WlrToplevelForegroundSource::Disconnect() {
  // Child proxies are destroyed before the manager, registry and display they belong to.
  for (auto& toplevel : m_toplevels) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
  m_toplevels.clear();
  if (m_manager) zwlr_foreign_toplevel_manager_v1_destroy(m_manager);
  m_manager = nullptr;
  if (m_registry) wl_registry_destroy(m_registry);
  m_registry = nullptr;
  if (m_connection) wl_display_disconnect(m_connection);
  m_connection = nullptr;
}

bool WlrToplevelForegroundSource::ReadPending() {
  for (;;) {
    while (wl_display_prepare_read(m_connection) != 0) {
      if (wl_display_dispatch_pending(m_connection) < 0) return false;
    }
    wl_display_flush(m_connection);
    pollfd p{wl_display_get_fd(m_connection), POLLIN, 0};
    // A timeout of 0 never blocks; the loop ends once nothing more is readable, after dispatching
    // what is already queued.
    if (poll(&p, 1, 0) <= 0) {
      wl_display_cancel_read(m_connection);
      return wl_display_dispatch_pending(m_connection) >= 0;
    }
    if (wl_display_read_events(m_connection) < 0) return false;
    if (wl_display_dispatch_pending(m_connection) < 0) return false;
  }
}

std::optional<ForegroundProgram> WlrToplevelForegroundSource::Current() {
  if (!m_following) return std::nullopt;
  // A lost connection (the compositor restarted) is made again, which lists the windows anew.
  if (!m_connection && !Connect()) return std::nullopt;
  // Reconnecting makes the compositor announce every window again, and Disconnect has already
  // dropped the old entries.
  if (!ReadPending()) {
    Disconnect();
    if (!Connect()) return std::nullopt;
  }
  // Closed toplevels are swept only here, after the read, and each handle is destroyed before its
  // struct is freed.
  std::erase_if(m_toplevels, [](const std::unique_ptr<Toplevel>& toplevel) {
    if (toplevel->closed) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
    return toplevel->closed;
  });
  for (const auto& toplevel : m_toplevels) {
    // The first activated toplevel with an app id wins. The pid is 0 because this protocol names
    // no process.
    if (toplevel->activated && !toplevel->appId.empty()) {
      return ForegroundProgram{0, Utf8ToUtf16(m_entries.MatchNameOfApp(toplevel->appId))};
    }
  }
  return std::nullopt;
}

}  // namespace platform
