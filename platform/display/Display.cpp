/*
 * Keeps at most one Display per process in a function-local static, which Open, Current and Close
 * all share. Open picks a backend, installs the display for the window system, points the thread's
 * input events at its InputRouter, and brings up windows that were shown before it opened.
 * Invalidate collects dirty regions for each top-level window. Paint then clears that area to
 * transparent, walks the window tree sending WM_PAINT with a PaintPass in place so PaintDC draws
 * clipped into the framebuffer, and hands the area to the backend. Invalidate, Paint and
 * TopLevelChanged do nothing when called from any thread but the one that opened the display.
 */
#include "platform/display/Display.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/PaintDC.h"
#include "platform/display/SdlBackend.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageFile.h"

namespace platform {

namespace {

std::unique_ptr<Display>& OpenDisplay() {
  static std::unique_ptr<Display> display;
  return display;
}

// An explicit kind wins. An unrecognised non-empty PV37_DISPLAY only prints a warning and falls
// through to the DISPLAY check, so PV37_DISPLAY=x with DISPLAY=:0 still gives kSdl.
DisplayKind ChosenKind(DisplayKind asked) {
  if (asked != DisplayKind::kAutomatic) return asked;
  const char* forced = std::getenv("PV37_DISPLAY");
  if (forced != nullptr && std::strcmp(forced, "headless") == 0) return DisplayKind::kHeadless;
  if (forced != nullptr && std::strcmp(forced, "sdl") == 0) return DisplayKind::kSdl;
  if (forced != nullptr && *forced != '\0') {
    std::fprintf(stderr, "platform: PV37_DISPLAY=%s is neither \"sdl\" nor \"headless\"\n", forced);
  }
  const char* x11 = std::getenv("DISPLAY");
  return x11 != nullptr && *x11 != '\0' ? DisplayKind::kSdl : DisplayKind::kHeadless;
}

}  // namespace

Display& Display::Open(DisplayKind kind) {
  std::unique_ptr<Display>& display = OpenDisplay();
  // A second Open returns the existing display and ignores the kind it asks for.
  if (display != nullptr) return *display;
  DisplayKind chosen = ChosenKind(kind);
  std::unique_ptr<DisplayBackend> backend;
  if (chosen == DisplayKind::kSdl) {
    backend = SdlBackend::Open();
    // Resetting `chosen` as well makes Kind() report kHeadless after a failed SDL start.
    if (backend == nullptr) {
      std::fprintf(stderr, "platform: no X display reachable; windows are drawn in memory\n");
      chosen = DisplayKind::kHeadless;
    }
  }
  if (backend == nullptr) backend = std::make_unique<HeadlessBackend>();
  display.reset(new Display(chosen, std::move(backend)));
  InstallWindowDisplay(display.get());
  // The lambda keeps a pointer into the display. Close clears the router before destroying the
  // display, so the pointer is never used after the display is gone.
  MessageQueue::ForThisThread()->SetInputRouter(
      [router = &display->Input()](const InputEvent& event) { router->Route(event); });
  // Windows shown before the display opened appear now.
  for (const WindowHandle topLevel : WindowTree::Instance().TopLevels()) {
    // Syncing creates or updates the backend window, and Invalidate queues a full repaint for it.
    display->TopLevelChanged(topLevel);
    if (Window* window = WindowFromHandle(topLevel)) window->Invalidate();
  }
  return *display;
}

Display* Display::Current() { return OpenDisplay().get(); }

void Display::Close() {
  // The display is uninstalled and the router cleared before the reset, so nothing calls into a
  // Display that is being destroyed.
  InstallWindowDisplay(nullptr);
  MessageQueue::ForThisThread()->SetInputRouter(nullptr);
  OpenDisplay().reset();
}

Display::Display(DisplayKind kind, std::unique_ptr<DisplayBackend> backend)
    : m_thread(std::this_thread::get_id()),
      m_kind(kind),
      m_backend(std::move(backend)),
      m_input(*m_backend) {}

Display::~Display() = default;

const Bitmap* Display::Framebuffer(WindowHandle topLevel) const {
  auto found = m_surfaces.find(topLevel);
  // Invalidate can create a surface before the first Paint. Its frame is still empty then, so this
  // returns null.
  return found == m_surfaces.end() || found->second.frame.IsEmpty() ? nullptr
                                                                    : &found->second.frame;
}

bool Display::SavePng(WindowHandle topLevel, const std::string& path) {
  Paint(topLevel);
  const Bitmap* frame = Framebuffer(topLevel);
  return frame != nullptr && SavePngFile(*frame, path);
}

void Display::Invalidate(WindowHandle topLevel, const Rect& area) {
  // operator[] creates an empty Surface on the first invalidation. The frame is allocated later,
  // in Paint.
  if (OnDisplayThread()) m_surfaces[topLevel].invalid.Union(area);
}

void Display::Paint(WindowHandle topLevel) {
  if (!OnDisplayThread()) return;
  WindowTree& tree = WindowTree::Instance();
  const std::optional<WindowState> state = tree.Get(topLevel);
  // A hidden, unknown or empty window keeps its pending region until a later Paint.
  if (!state || !tree.IsShown(topLevel) || state->rect.IsEmpty()) return;
  Surface& surface = m_surfaces[topLevel];
  const Rect bounds{0, 0, state->rect.Width(), state->rect.Height()};
  // After a resize the frame is reallocated and the whole window is marked dirty. For example,
  // 300x200 growing to 400x200 gives a new 400x200 bitmap that is repainted in full.
  if (surface.frame.IsEmpty() || surface.frame.Width() != bounds.Width() ||
      surface.frame.Height() != bounds.Height()) {
    surface.frame = Bitmap(bounds.Width(), bounds.Height());
    surface.invalid = Region(bounds);
  }
  Region area = std::move(surface.invalid);
  // The moved-from region is reset so that invalidations made by WM_PAINT handlers during this
  // pass collect for the next Paint.
  surface.invalid = Region();
  // Dirty area outside the current frame, left from a larger size, is dropped here.
  area.Intersect(bounds);
  if (area.IsEmpty() || surface.frame.IsEmpty()) return;
  {
    // What no window paints stays transparent: outside a shape, nothing is shown.
    DeviceContext clear(surface.frame);
    clear.SetClipRegion(area);
    cairo_t* cairo = clear.Cairo();
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo);
  }
  Region visible(bounds);
  if (state->region != nullptr) visible.Intersect(*state->region);
  // The top-level window's visibility starts as its frame bounds, cut down to its shape when it
  // has one.
  PaintTree(topLevel, surface.frame, Point{}, visible, area);
  surface.frame.Flush();
  m_backend->Present(topLevel, surface.frame, area);
  ++m_presentCount;
}

// Parents are painted before their children, so children draw over them. The outer pass is saved
// and restored so nested paints leave it unchanged. Children are still walked when this window's
// own clip is empty.
void Display::PaintTree(WindowHandle window, Bitmap& frame, Point origin, const Region& visible,
                        const Region& area) {
  Region clip = visible;
  clip.Intersect(area);
  if (!clip.IsEmpty()) {
    PaintPass pass{window, &frame, origin, &clip};
    PaintPass* const outer = CurrentPaintPass();
    CurrentPaintPass() = &pass;
    SendToWindow(window, WM_PAINT, 1, 0);
    CurrentPaintPass() = outer;
  }
  WindowTree& tree = WindowTree::Instance();
  for (const WindowHandle child : tree.ChildrenOf(window)) {
    const std::optional<WindowState> state = tree.Get(child);
    if (!state || (state->style & WS_VISIBLE) == 0) continue;
    // Example: a parent at origin (10,20) with a child rect starting at (5,5) gives a child origin
    // of (15,25). The child's shape is moved by that same amount.
    const Point childOrigin = origin + state->rect.TopLeft();
    Region childVisible(state->rect.Offset(origin));
    childVisible.Intersect(visible);
    if (state->region != nullptr) {
      Region shape = *state->region;
      shape.Translate(childOrigin.x, childOrigin.y);
      childVisible.Intersect(shape);
    }
    if (!childVisible.IsEmpty()) PaintTree(child, frame, childOrigin, childVisible, area);
  }
}

// A handle the tree no longer knows means the window is gone: its backend window and surface are
// dropped.
void Display::TopLevelChanged(WindowHandle topLevel) {
  if (!OnDisplayThread()) return;
  const std::optional<WindowState> state = WindowTree::Instance().Get(topLevel);
  if (!state) {
    m_backend->Forget(topLevel);
    m_surfaces.erase(topLevel);
    return;
  }
  m_backend->Sync(topLevel, *state);
}

std::string Display::NativeWindowId(WindowHandle topLevel) const {
  const auto* sdl = dynamic_cast<const SdlBackend*>(m_backend.get());
  // Only the SDL backend has native windows, so a headless display always returns an empty string.
  const std::uint64_t id = sdl != nullptr ? sdl->NativeWindow(topLevel) : 0;
  if (id == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "x11:%llx", static_cast<unsigned long long>(id));
  return text;
}

Size PrimaryScreenSize() {
  const Display* display = Display::Current();
  return display != nullptr ? display->ScreenSize() : HeadlessBackend::kScreenSize;
}

std::u16string ClipboardText() {
  Display* display = Display::Current();
  return display != nullptr ? display->Backend().ClipboardText() : std::u16string();
}

void SetClipboardText(std::u16string_view text) {
  if (Display* display = Display::Current()) display->Backend().SetClipboardText(text);
}

void SetTextInputArea(WindowHandle window, const Rect& caret) {
  Display* display = Display::Current();
  if (display == nullptr) return;
  const WindowTree& tree = WindowTree::Instance();
  // The caret arrives in the window's client coordinates and is shifted by the window's origin in
  // its top-level window, as the backend expects.
  display->Backend().SetTextInputArea(tree.TopLevelOf(window),
                                      caret.Offset(tree.OriginInTopLevel(window)));
}

}  // namespace platform
