/*
 * Maps the program's top-level windows onto SDL2 windows on X11 and turns SDL's events back into
 * input and window changes. Open checks that an X display can be reached, sets SDL's hints and
 * starts its video subsystem. Sync creates a hidden SDL window the first time a visible, non-empty
 * top-level window is synced, then mirrors its title, place, size, topmost flag, shape and
 * visibility onto it. The X connection's descriptor is watched, so the loop calls Drain when it is
 * readable; Sync and Present also drain afterwards. Drain feeds each pending event to Handle,
 * which finds our window by SDL id and passes the event to the display's input router or to the
 * window itself. m_windows, keyed by window handle, is the state every method goes through.
 */
#include "platform/display/SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

#include "platform/EventLoop.h"
#include "platform/InputFocus.h"
#include "platform/MessageIds.h"
#include "platform/MessageQueue.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/display/Display.h"

namespace platform {

namespace {

// Xlib cannot go on once the connection to the X server is gone. Its own handler exits
// through the program's exit handlers, which call into Xlib again and spin there for ever at
// full speed; so say why and end at once.
int ConnectionLost(::Display*) {
  // sizeof counts the terminating null, hence the minus one in the write below; write and _exit
  // run no exit handlers, so Xlib is never entered again.
  static constexpr char kMessage[] = "the connection to the X display was lost; ending\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

// SDL_VERSION must fill info.version before SDL_GetWindowWMInfo will answer. True only when SDL
// answers and the window is backed by X11, so callers read info.info.x11 only after a true result.
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// kArrow, and any value not listed, falls through to the arrow.
SDL_SystemCursor SystemCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::kHand:
      return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::kIBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::kSizeAll:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::kSizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::kSizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case Cursor::kSizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::kSizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case Cursor::kWait:
      return SDL_SYSTEM_CURSOR_WAIT;
    case Cursor::kCrosshair:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case Cursor::kNo:
      return SDL_SYSTEM_CURSOR_NO;
    case Cursor::kArrow:
      break;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

// SDL counts the composition's cursor in characters, the windows in UTF-16 units.
std::size_t Utf16Offset(std::u16string_view text, int characters) {
  // Each step skips one whole UTF-16 sequence of one or two units. For example, in "a😀b" a cursor
  // of 2 gives 1 + 2 = 3. The walk stops at the end of the text, so a cursor past the end gives
  // text.size().
  std::size_t at = 0;
  for (int i = 0; i < characters && at < text.size(); ++i)
    at += DecodeUtf16Sequence(text, at).length;
  return at;
}

// A null text is routed as an empty composition with offset 0.
void RouteComposition(InputRouter& router, const char* utf8, int cursor) {
  const std::u16string text = Utf8ToUtf16(utf8 != nullptr ? utf8 : "");
  router.Composition(text, Utf16Offset(text, cursor));
}

// Null when no Display is current; Handle then drops every event except the extended composition,
// whose text it still frees.
InputRouter* Router() {
  Display* display = Display::Current();
  return display != nullptr ? &display->Input() : nullptr;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open() {
  // The descriptor we wait on is the X connection's.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // A click on an inactive window is also a click, as the system's windows expect.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without this hint SDL keeps the screensaver from starting while it runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A composition longer than SDL's fixed event buffer comes whole, not cut.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // Keeps SDL from asking the X compositor to stop compositing while our windows are shown.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Frames go straight to the X window; an accelerated framebuffer would recreate the
  // window (losing its shape) and keep a GL context for a picture we already composed.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Asked first, so that SDL starts nothing (its D-Bus connection among it) for a display
  // that is not there.
  ::Display* reachable = XOpenDisplay(nullptr);
  // No X display: return null before SDL is touched at all.
  if (reachable == nullptr) return nullptr;
  // The probe connection is only a test; SDL opens its own.
  XCloseDisplay(reachable);
  // SDL_Quit undoes whatever a partial initialisation left behind, and the caller gets null.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Quit();
    return nullptr;
  }
  // The handler is process-wide in Xlib, so it also covers the connection that SDL has just
  // opened.
  XSetIOErrorHandler(ConnectionLost);
  // Text input is started once for the whole backend, so text and composition events arrive for
  // whichever of our windows has the keyboard focus.
  SDL_StartTextInput();
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<SdlBackend>(new SdlBackend());
}

// The descriptor stops being watched before SDL_Quit closes the connection, so the loop never
// waits on a closed descriptor. Cursors are freed while SDL is still running.
SdlBackend::~SdlBackend() {
  if (m_watchedFd >= 0) UnwatchDescriptor(m_watchedFd);
  for (auto& [handle, real] : m_windows) SDL_DestroyWindow(real.window);
  for (auto& [cursor, sdlCursor] : m_cursors) SDL_FreeCursor(sdlCursor);
  SDL_Quit();
}

// A linear search. It returns 0 for an id that belongs to none of our windows, for example an
// event still queued for a window already forgotten; every caller treats 0 as "ignore".
WindowHandle SdlBackend::TopLevelOfId(std::uint32_t id) const {
  for (const auto& [handle, real] : m_windows) {
    if (real.id == id) return handle;
  }
  return 0;
}

// 0 for an unknown handle or for a window not backed by X11.
std::uint64_t SdlBackend::NativeWindow(WindowHandle topLevel) const {
  auto found = m_windows.find(topLevel);
  SDL_SysWMinfo info;
  if (found == m_windows.end() || !X11Info(found->second.window, info)) return 0;
  return info.info.x11.window;
}

void SdlBackend::Sync(WindowHandle topLevel, const WindowState& state) {
  const bool visible = (state.style & WS_VISIBLE) != 0;
  const bool minimized = (state.style & WS_MINIMIZE) != 0;
  auto found = m_windows.find(topLevel);
  if (found == m_windows.end()) {
    // Hidden or empty windows get no SDL window; a later Sync with a visible, non-empty state
    // creates one.
    if (!visible || state.rect.IsEmpty()) return;
    // The window is created hidden, so it is first shown only after its place, shape and
    // visibility below are applied.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    // A frame is given only when every bit of WS_CAPTION is set.
    if ((state.style & WS_CAPTION) != WS_CAPTION) flags |= SDL_WINDOW_BORDERLESS;
    if ((state.exStyle & WS_EX_TOPMOST) != 0) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if ((state.exStyle & WS_EX_TOOLWINDOW) != 0) flags |= SDL_WINDOW_SKIP_TASKBAR;
    // A tooltip to the window manager: placed where we say and never given the focus.
    if ((state.exStyle & WS_EX_NOACTIVATE) != 0)
      flags |= SDL_WINDOW_TOOLTIP | SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window =
        SDL_CreateWindow(Utf16ToUtf8(state.title).c_str(), state.rect.left, state.rect.top,
                         state.rect.Width(), state.rect.Height(), flags);
    // On failure nothing is recorded, so the next Sync tries again.
    if (window == nullptr) return;
    // The window starts with no shape and an empty shape size, so ApplyShape below compares
    // against a blank record.
    found = m_windows
                .emplace(topLevel,
                         RealWindow{window, SDL_GetWindowID(window), state.title, nullptr, Size{}})
                .first;
    SDL_SysWMinfo info;
    // SDL's windows share its single X connection, so only the first window's descriptor is
    // watched. The callback ignores the ready mask and simply drains.
    if (m_watchedFd < 0 && X11Info(window, info)) {
      m_watchedFd = ConnectionNumber(info.info.x11.display);
      WatchDescriptor(m_watchedFd, POLLIN, [this](std::uint32_t) { Drain(); });
    }
  }
  RealWindow& real = found->second;
  // The title is set only when it changed, so unchanged syncs send nothing.
  if (real.title != state.title) {
    real.title = state.title;
    SDL_SetWindowTitle(real.window, Utf16ToUtf8(state.title).c_str());
  }
  // The current place and size are read back, and only values that differ are set.
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(real.window, &x, &y);
  SDL_GetWindowSize(real.window, &width, &height);
  if (x != state.rect.left || y != state.rect.top) {
    SDL_SetWindowPosition(real.window, state.rect.left, state.rect.top);
  }
  if (width != state.rect.Width() || height != state.rect.Height()) {
    SDL_SetWindowSize(real.window, state.rect.Width(), state.rect.Height());
  }
  // Topmost is applied on every sync, since the creation flag covers only the first state.
  SDL_SetWindowAlwaysOnTop(real.window,
                           (state.exStyle & WS_EX_TOPMOST) != 0 ? SDL_TRUE : SDL_FALSE);
  // The shape is applied before the window is shown, so a new window first appears with its shape.
  ApplyShape(real, state);
  const Uint32 shown = SDL_GetWindowFlags(real.window);
  if (!visible) {
    if ((shown & SDL_WINDOW_SHOWN) != 0) SDL_HideWindow(real.window);
  } else {
    if ((shown & SDL_WINDOW_SHOWN) == 0) SDL_ShowWindow(real.window);
    // Minimising and restoring are only acted on while the window is visible.
    if (minimized && (shown & SDL_WINDOW_MINIMIZED) == 0) SDL_MinimizeWindow(real.window);
    if (!minimized && (shown & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(real.window);
  }
  Drain();
}

void SdlBackend::ApplyShape(RealWindow& real, const WindowState& state) {
  const Size size{state.rect.Width(), state.rect.Height()};
  // shared_ptr's == compares pointers, so the shape is reapplied only when the window gets a
  // different region object or a new size; a region changed in place under the same pointer is not
  // noticed.
  if (real.shape == state.region && real.shapeSize == size) return;
  real.shape = state.region;
  real.shapeSize = size;
  SDL_SysWMinfo info;
  if (!X11Info(real.window, info)) return;  // hit testing still honours the region
  std::vector<XRectangle> rectangles;
  // With no region, the shape is the whole window rectangle, which returns the window to a plain
  // rectangle.
  const std::vector<Rect> parts = state.region != nullptr
                                      ? state.region->Rects()
                                      : std::vector<Rect>{Rect{0, 0, size.width, size.height}};
  for (const Rect& part : parts) {
    rectangles.push_back(XRectangle{static_cast<short>(part.left), static_cast<short>(part.top),
                                    static_cast<unsigned short>(part.Width()),
                                    static_cast<unsigned short>(part.Height())});
  }
  // ShapeSet replaces the bounding shape with exactly these rectangles, at offset (0, 0) from the
  // window. Unsorted makes no promise about their order.
  XShapeCombineRectangles(info.info.x11.display, info.info.x11.window, ShapeBounding, 0, 0,
                          rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet,
                          Unsorted);
  // The request is sent now instead of waiting for something else to flush the connection.
  XFlush(info.info.x11.display);
}

// An unknown handle is ignored. The watched descriptor stays, since it belongs to SDL's shared
// connection and not to this window.
void SdlBackend::Forget(WindowHandle topLevel) {
  auto found = m_windows.find(topLevel);
  if (found == m_windows.end()) return;
  SDL_DestroyWindow(found->second.window);
  m_windows.erase(found);
}

void SdlBackend::Present(WindowHandle topLevel, const Bitmap& frame, const Region& area) {
  auto found = m_windows.find(topLevel);
  if (found == m_windows.end() || frame.IsEmpty()) return;
  // With framebuffer acceleration turned off in Open, this is SDL's software surface for the
  // window.
  SDL_Surface* target = SDL_GetWindowSurface(found->second.window);
  if (target == nullptr) return;
  // The frame's pixels are wrapped, not copied. The pitch is in bytes, so a stride of 800 pixels
  // gives 3200. The const_cast is there because the surface is only read, as the blit source.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(frame.Row(0)), frame.Width(), frame.Height(), 32,
      frame.StrideInPixels() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (source == nullptr) return;
  // With no blending, the frame's pixels replace the window's rather than being mixed with them.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  std::vector<SDL_Rect> changed;
  for (const Rect& part : area.Rects()) {
    SDL_Rect from{part.left, part.top, part.Width(), part.Height()};
    // Frame and window share coordinates, so each part is copied to the same place. `to` is a
    // separate copy because SDL_BlitSurface may clip it and write back into it.
    SDL_Rect to = from;
    SDL_BlitSurface(source, &from, target, &to);
    changed.push_back(from);
  }
  // Freeing the wrapper leaves the frame's own pixels alone.
  SDL_FreeSurface(source);
  // Only the copied parts are pushed to the X window.
  SDL_UpdateWindowSurfaceRects(found->second.window, changed.data(),
                               static_cast<int>(changed.size()));
  Drain();
}

// SDL places the candidate list beside this rectangle of the window with the keyboard focus,
// which is the top-level window of the focused edit.
void SdlBackend::SetTextInputArea(WindowHandle, const Rect& area) {
  // The handle is not used; `area` is taken in the coordinates of the focused top-level window.
  SDL_Rect rect{area.left, area.top, area.Width(), area.Height()};
  SDL_SetTextInputRect(&rect);
}

void SdlBackend::ShowCursor(Cursor cursor) {
  // Cursors are created on first use and kept for the backend's life. A failed creation leaves
  // null in the map, so the next call tries again.
  SDL_Cursor*& sdlCursor = m_cursors[cursor];
  if (sdlCursor == nullptr) sdlCursor = SDL_CreateSystemCursor(SystemCursor(cursor));
  if (sdlCursor != nullptr) SDL_SetCursor(sdlCursor);
}

Size SdlBackend::ScreenSize() const {
  SDL_Rect bounds{};
  // Only the first display is asked. A failure gives an empty Size.
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return Size{};
  return Size{bounds.w, bounds.h};
}

std::u16string SdlBackend::ClipboardText() const {
  // SDL allocates the text, which must be released with SDL_free; null gives an empty string.
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::u16string result = Utf8ToUtf16(text);
  SDL_free(text);
  return result;
}

void SdlBackend::SetClipboardText(std::u16string_view text) {
  SDL_SetClipboardText(Utf16ToUtf8(text).c_str());
}

void SdlBackend::Drain() {
  // Handle can reach window code that calls Sync or Present, which drain again. The nested call
  // returns at once, and the outer loop goes on to pick up any new events.
  if (m_draining) return;
  m_draining = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  m_draining = false;
}

void SdlBackend::Handle(const SDL_Event& event) {
  InputRouter* router = Router();
  if (event.type == SDL_TEXTEDITING_EXT) {
    // Its text is SDL's allocation, ours to free whether or not it goes anywhere.
    if (router != nullptr) RouteComposition(*router, event.editExt.text, event.editExt.start);
    SDL_free(event.editExt.text);
    return;
  }
  // All other events are dropped when there is no router.
  if (router == nullptr) return;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      const WindowHandle topLevel = TopLevelOfId(event.motion.windowID);
      if (topLevel == 0) break;
      // The screen point from the window's place, not SDL_GetGlobalMouseState: on X11 that
      // answers a cached point that stops following the mouse while a button is held.
      int x = 0, y = 0;
      if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID))
        SDL_GetWindowPosition(window, &x, &y);
      // The first point is relative to the window, the second is on the screen. For example, a
      // window at (100, 50) with an event at (10, 20) gives (110, 70).
      router->MouseMove(topLevel, Point{event.motion.x, event.motion.y},
                        Point{x + event.motion.x, y + event.motion.y});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const WindowHandle topLevel = TopLevelOfId(event.button.windowID);
      // Only the left and right buttons are passed on; the middle and extra buttons are dropped.
      if (topLevel == 0 ||
          (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)) {
        break;
      }
      router->MouseButtonEvent(
          topLevel, Point{event.button.x, event.button.y},
          event.button.button == SDL_BUTTON_LEFT ? MouseButton::kLeft : MouseButton::kRight,
          event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const WindowHandle topLevel = TopLevelOfId(event.wheel.windowID);
      if (topLevel == 0) break;
      int x = 0, y = 0;
      // The pointer's position in the window under it is taken from SDL's mouse state, not from
      // the wheel event.
      SDL_GetMouseState(&x, &y);
      // A flipped wheel's sign is reversed, so positive always means the same direction. Each
      // notch is scaled by WHEEL_DELTA, so y = -2 gives -2 × WHEEL_DELTA.
      const int notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      router->MouseWheel(topLevel, Point{x, y}, notches * WHEEL_DELTA);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Scancodes of 256 and above do not fit the byte Key takes, so they are dropped.
      if (event.key.keysym.scancode < 256) {
        router->Key(static_cast<std::uint8_t>(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                    event.key.repeat != 0);
      }
      break;
    case SDL_TEXTINPUT:
      router->Text(Utf8ToUtf16(event.text.text));
      break;
    case SDL_TEXTEDITING:
      // This is the non-extended form, used when the composition fits SDL's buffer. Its text is
      // not freed here.
      RouteComposition(*router, event.edit.text, event.edit.start);
      break;
    case SDL_WINDOWEVENT: {
      const WindowHandle topLevel = TopLevelOfId(event.window.windowID);
      Window* window = WindowFromHandle(topLevel);
      if (window == nullptr) break;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          // An exposure invalidates the whole window, so it is painted and presented again.
          window->Invalidate();
          break;
        case SDL_WINDOWEVENT_MOVED: {
          // While the mouse drags the window, our own moves are the truth.
          if (MessageQueue::ForThisThread()->Input().dragging == topLevel) break;
          // The window is offset by the new place minus the old top-left, which keeps its size.
          // For example, (10,10)-(210,110) moved to (30,40) is offset by (20,30) and becomes
          // (30,40)-(230,140).
          const Rect rect = window->WindowRect();
          window->SetWindowRect(
              rect.Offset(Point{event.window.data1, event.window.data2} - rect.TopLeft()));
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          const Rect rect = window->WindowRect();
          // The top-left is kept; right and bottom become left + width and top + height.
          window->SetWindowRect(Rect{rect.left, rect.top, rect.left + event.window.data1,
                                     rect.top + event.window.data2});
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetActiveWindow(topLevel);
          // The focus moves to the top-level window only when it lies in another top-level window,
          // so a focused child of this window keeps it.
          if (WindowTree::Instance().TopLevelOf(FocusWindow()) != topLevel) SetFocus(topLevel);
          break;
        case SDL_WINDOWEVENT_LEAVE:
          router->MouseLeft(topLevel);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          // The message is posted, not sent, so the window handles it later from its queue.
          PostToWindow(topLevel, WM_CLOSE, 0, 0);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // The window's own state follows the system's minimise and restore.
          window->Show(SW_MINIMIZE);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          window->Show(SW_RESTORE);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
