#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/WindowTree.h"

namespace platform {

// A window. Its state (title, parent, rectangle, flags, region) lives in the WindowTree;
// the object is the behaviour: WindowProc decodes each message and calls the typed
// handler below, and derived windows override handlers. A window belongs to the thread
// that created it: its messages are queued on that thread's queue and it must be
// destroyed there. A derived window calls Destroy in its own destructor (the base
// destructor can no longer reach its handlers); builds with window checks stop with a
// message when one forgets.
class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window on the calling thread and, when it has a title, publishes it so
  // other processes can find it. A child names its parent; a top-level window may name
  // an owner. `style` may hold WS_VISIBLE, WS_DISABLED, WS_CAPTION, `exStyle`
  // WS_EX_TOPMOST. False when it already exists, the parent is not a window of this
  // thread, or OnCreate refused.
  bool Create(std::u16string_view title, const Rect& rect, WindowHandle parent = 0,
              WindowHandle owner = 0, std::uint32_t style = 0, std::uint32_t exStyle = 0);
  // Sends WM_DESTROY to the window, then destroys its children and the windows it owns
  // (those of this thread), unpublishes it and drops its timers and queued messages. Safe
  // to call from its own handlers.
  void Destroy();

  WindowHandle Handle() const { return m_handle; }
  WindowHandle Parent() const;
  WindowHandle Owner() const;
  std::vector<WindowHandle> Children() const;  // bottom of the z-order first

  std::u16string Title() const;
  void SetTitle(std::u16string_view title);

  Rect WindowRect() const;  // in the parent's coordinates (screen for top-level windows)
  Rect ClientRect() const;  // {0, 0, width, height}
  // Sends WM_MOVE and WM_SIZE for what changed and redraws the areas left and covered.
  void SetWindowRect(const Rect& rect);
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  bool IsVisible() const;  // its own flag; see WindowTree::IsShown for the whole chain
  void SetVisible(bool visible) { Show(visible ? SW_SHOW : SW_HIDE); }
  // SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMINIMIZED, SW_RESTORE. Sends
  // WM_SHOWWINDOW when visibility changes and WM_SIZE when minimised or restored.
  void Show(int command);
  bool IsMinimized() const;
  bool IsEnabled() const;
  void SetEnabled(bool enabled);  // sends WM_ENABLE
  bool IsTopMost() const;
  void SetTopMost(bool topMost);
  std::uint32_t Style() const;
  // The window's shape in its own coordinates (null: its rectangle). Outside it nothing
  // is drawn and the mouse passes through to what lies below.
  void SetRegion(std::shared_ptr<const Region> region);
  std::shared_ptr<const Region> GetRegion() const;
  void SetCursor(Cursor cursor);
  void BringToTop();

  // Marks an area (client coordinates) or the whole window to be painted again; the
  // queue merges them into one WM_PAINT when it is idle.
  void InvalidateRect(const Rect& area);
  void Invalidate();

  // The dispatch switch: decodes wParam and lParam and calls the handler. Override only
  // to observe every message (test recorders), passing each on to this one.
  virtual LParam WindowProc(std::uint32_t message, WParam wParam, LParam lParam);

 protected:
  // Handlers; the defaults do the default processing.
  virtual bool OnCreate() { return true; }  // false refuses the creation
  virtual void OnDestroy() {}
  // Draw with a PaintDC (platform/display) on this window; it is clipped to what needs it.
  virtual void OnPaint() {}
  virtual void OnMouseMove(Point, std::uint32_t /*keyState*/) {}
  virtual void OnLButtonDown(Point, std::uint32_t /*keyState*/) {}
  virtual void OnLButtonUp(Point, std::uint32_t /*keyState*/) {}
  virtual void OnLButtonDblClk(Point, std::uint32_t /*keyState*/) {}
  virtual void OnRButtonDown(Point, std::uint32_t /*keyState*/) {}
  virtual void OnRButtonUp(Point, std::uint32_t /*keyState*/) {}
  virtual void OnMouseWheel(int /*delta*/, Point /*screen*/, std::uint32_t /*keyState*/) {}
  virtual void OnMouseHover(Point, std::uint32_t /*keyState*/) {}
  virtual void OnMouseLeave() {}
  // `keyFlags` is the high word of the key data: scan code, KF_EXTENDED, KF_REPEAT, KF_UP.
  virtual void OnKeyDown(std::uint32_t /*virtualKey*/, std::uint32_t /*keyFlags*/) {}
  virtual void OnKeyUp(std::uint32_t /*virtualKey*/, std::uint32_t /*keyFlags*/) {}
  // Keys pressed with Alt held, Alt itself, and F10.
  virtual void OnSysKeyDown(std::uint32_t /*virtualKey*/, std::uint32_t /*keyFlags*/) {}
  virtual void OnSysKeyUp(std::uint32_t /*virtualKey*/, std::uint32_t /*keyFlags*/) {}
  virtual void OnChar(char32_t /*character*/, std::uint32_t /*keyFlags*/) {}
  virtual void OnTimer(std::uint64_t /*id*/) {}
  virtual void OnSize(std::uint32_t /*type*/, int /*width*/, int /*height*/) {}
  virtual void OnMove(Point /*origin*/) {}
  virtual void OnShowWindow(bool /*shown*/) {}
  virtual void OnEnable(bool /*enabled*/) {}
  virtual void OnSetFocus(WindowHandle /*previous*/) {}
  virtual void OnKillFocus(WindowHandle /*next*/) {}
  virtual void OnActivate(std::uint32_t /*state*/, WindowHandle /*other*/) {}
  virtual void OnCaptureChanged(WindowHandle /*newCapture*/) {}
  virtual void OnClose() { Destroy(); }
  // True when handled.
  virtual bool OnCommand(std::uint32_t /*id*/, std::uint32_t /*code*/, WindowHandle /*control*/) {
    return false;
  }
  // Where a screen point falls: HTCLIENT, or HTCAPTION to let the mouse drag the window.
  virtual std::uint32_t OnNcHitTest(Point /*screen*/) { return HTCLIENT; }
  // HTCAPTION starts a move of the top-level window that follows the mouse until the
  // button is released.
  virtual void OnNcLButtonDown(std::uint32_t hitTest, Point screen);
  // Every message without a handler above, the system's private ones included.
  virtual LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam);
  LParam DefaultProc(std::uint32_t message, WParam wParam, LParam lParam);

 private:
  void InvalidateInParent(const Rect& rectInParent);
  void NotifyTopLevelChanged();

  WindowHandle m_handle = 0;
  bool m_destroying = false;
  const std::type_info* m_createdAs = nullptr;
};

// The window object behind a handle of this process; null for other processes or
// destroyed windows.
Window* WindowFromHandle(WindowHandle handle);

// Queues a message for a window of any thread of any process. kBroadcast reaches every
// top-level window of every live process, this one included. False when no such window;
// for another process, true once the message reached it (a handle it does not have is
// dropped there). Waits a little for room when that process is slow to read, and gives
// the message up after a bounded time rather than hang.
bool PostToWindow(WindowHandle target, std::uint32_t message, WParam wParam, LParam lParam);
// Calls the window procedure of a window of the calling thread and returns its result;
// 0 when the window does not exist or belongs to another thread.
LParam SendToWindow(WindowHandle target, std::uint32_t message, WParam wParam, LParam lParam);

// Looks the title up in the windows published by every live process (this one included).
WindowHandle FindTopLevelWindow(std::u16string_view title);
WindowHandle FindChildWindow(WindowHandle parent, std::u16string_view title);

// The same name gives the same number (0xC000 and up) in every process of the user;
// 0 when the name is empty or the table cannot be reached.
std::uint32_t RegisterMessageName(std::u16string_view name);

// Timers live in the creating thread's queue and become WM_TIMER (wParam = id) when
// fetched. Starting one with an existing window+id replaces it.
bool StartTimer(WindowHandle window, std::uint64_t id, std::uint32_t periodMs);
bool StopTimer(WindowHandle window, std::uint64_t id);

// Fetches the next message of the calling thread's queue, waiting for one. False when
// WM_QUIT was fetched.
bool NextMessage(Message& out);
// Like NextMessage but returns false at once when nothing is ready.
bool PeekNextMessage(Message& out, bool remove);
LParam Dispatch(const Message& message);

// Fetches and dispatches until QuitMessageLoop; returns its code.
int RunMessageLoop();
void QuitMessageLoop(int exitCode);

// A nested loop on the calling thread that runs while `window` exists, until
// EndModalLoop is called; returns the code given to EndModalLoop (or -1 when the window
// was destroyed). A quit request ends the modal loop and is passed on to the outer one.
// `filter`, when given, sees each message before it is dispatched and keeps the ones it
// returns true for (a dialog takes its navigation keys from its controls this way).
int RunModalLoop(Window& window, const std::function<bool(const Message&)>& filter = {});
void EndModalLoop(int code);

}  // namespace platform
