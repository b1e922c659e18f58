// A native Wayland program with one window, for the compositor tests: "pv37-wayland-window
// <app id>" maps a small xdg-shell window, says "mapped" on its output and stays until ended.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;

// The globals are bound during the first round trip. mapped keeps "mapped" from being printed more
// than once.
struct State {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wmBase = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  bool mapped = false;
};

// Binds only the three globals the window needs, at versions 4, 1 and 1, and ignores every other
// global.
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* state = static_cast<State*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    state->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    state->wmBase =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

// xdg-shell expects every ping to be answered with its serial.
void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener{OnPing};

// Each configure is acknowledged before the commit, as xdg-shell requires. The buffer is attached
// again every time, so the window keeps its content after a resize request.
void OnConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* state = static_cast<State*>(data);
  xdg_surface_ack_configure(surface, serial);
  wl_surface_attach(state->surface, state->buffer, 0, 0);
  wl_surface_damage(state->surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(state->surface);
  // Only the first configure prints, so the test reading stdout sees exactly one "mapped" line.
  if (!state->mapped) {
    state->mapped = true;
    std::printf("mapped\n");
    std::fflush(stdout);
  }
}
const xdg_surface_listener kSurfaceListener{OnConfigure};

// Shared memory for 64 by 64 XRGB pixels: a stride of 256 bytes and 16384 bytes in all, filled
// with mid grey.
wl_buffer* MakeBuffer(wl_shm* shm) {
  const int stride = kWidth * 4;
  const int size = stride * kHeight;
  const int fd = memfd_create("pv37-wayland-window", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  std::memset(pixels, 0x80, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  // The pool and the descriptor aren't needed once the buffer exists; the buffer keeps the memory.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "no Wayland display\n");
    return 1;
  }
  State state;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &state);
  wl_display_roundtrip(display);
  // Without any one of the three globals no window can be made, so the program exits with 1.
  if (!state.compositor || !state.shm || !state.wmBase) {
    std::fprintf(stderr, "the compositor lacks xdg-shell or shared memory\n");
    return 1;
  }
  xdg_wm_base_add_listener(state.wmBase, &kWmBaseListener, &state);
  state.buffer = MakeBuffer(state.shm);
  state.surface = wl_compositor_create_surface(state.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(state.wmBase, state.surface);
  xdg_surface_add_listener(surface, &kSurfaceListener, &state);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  // The app id is the one argument, so tests can tell windows apart by it.
  xdg_toplevel_set_app_id(toplevel, argc > 1 ? argv[1] : "pv37-wayland-window");
  xdg_toplevel_set_title(toplevel, "pv37 test window");
  // This first commit has no buffer attached; it asks the compositor for the first configure, and
  // OnConfigure then attaches the buffer.
  wl_surface_commit(state.surface);
  // Events are handled until the connection fails or the process is ended.
  while (wl_display_dispatch(display) != -1) {
  }
  return 0;
}
