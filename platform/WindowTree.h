#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Message.h"
#include "platform/WireMessage.h"

namespace platform {

class MessageQueue;
class Region;
class Window;

// The mouse pointer shown over a window. The resize kinds name the directions an edge
// moves: left-right (west-east), up-down (north-south), and the two diagonals.
enum class Cursor : std::uint8_t {
  kArrow,
  kHand,
  kIBeam,
  kSizeAll,
  kSizeWE,
  kSizeNS,
  kSizeNWSE,
  kSizeNESW,
  kWait,
  kCrosshair,
  kNo,
};

// Everything the window system knows of one window; the Window object holds only its handle.
struct WindowState {
  Window* window = nullptr;
  std::shared_ptr<MessageQueue> queue;
  WindowHandle parent = 0;
  WindowHandle owner = 0;
  std::u16string title;
  Rect rect;                  // in the parent's client coordinates, screen for top-level ones
  std::uint32_t style = 0;    // WS_VISIBLE, WS_DISABLED, WS_CAPTION, WS_MINIMIZE, ...
  std::uint32_t exStyle = 0;  // WS_EX_TOPMOST, WS_EX_TOOLWINDOW, WS_EX_NOACTIVATE
  // The window's shape in its own coordinates; null means its whole rectangle.
  std::shared_ptr<const Region> region;
  Cursor cursor = Cursor::kArrow;
  std::vector<WindowHandle> children;  // bottom of the z-order first
};

// The windows of this process, for every thread, as one tree: top-level windows in
// z-order (the top-most band above the rest), each with its children in z-order. The
// table of titled windows that other processes read is derived from it.
class WindowTree {
 public:
  static WindowTree& Instance();

  // Enters the window with the calling thread's queue, on top of its siblings, and
  // returns its new handle.
  WindowHandle Add(Window& window, WindowState state);
  void Remove(WindowHandle handle);

  std::optional<WindowState> Get(WindowHandle handle) const;
  // Changes a window's state under the tree's lock; false when there is no such window.
  // The published table follows a change of title.
  bool Modify(WindowHandle handle, const std::function<void(WindowState&)>& change);
  // Raises the window to the top of its siblings (of its band, for top-level ones).
  void BringToTop(WindowHandle handle);

  Window* Find(WindowHandle handle) const;
  std::shared_ptr<MessageQueue> QueueOf(WindowHandle handle) const;
  std::vector<WindowHandle> ChildrenOf(WindowHandle handle) const;
  std::vector<WindowHandle> OwnedBy(WindowHandle handle) const;
  std::vector<WindowHandle> TopLevels() const;  // bottom first
  // A direct child of `parent` (0: a top-level window) with this title, or 0.
  WindowHandle FindByTitle(WindowHandle parent, std::u16string_view title) const;

  // The top-level window the window belongs to (itself for a top-level one).
  WindowHandle TopLevelOf(WindowHandle handle) const;
  // Where the window's origin lies in its top-level window's coordinates.
  Point OriginInTopLevel(WindowHandle handle) const;
  Point ScreenOrigin(WindowHandle handle) const;
  // The window and every ancestor are visible and none is minimised.
  bool IsShown(WindowHandle handle) const;

  // Queues the message for one window of this process, or for every top-level window
  // when `message.window` is kBroadcast. False when it reached no window.
  bool PostLocal(const Message& message);
  void DeliverFromOtherProcess(const WireMessage& message);
  // Writes this process's table of titled windows for the other processes (again after
  // the runtime folder was made anew).
  void Publish();

 private:
  WindowTree() = default;
  std::vector<WindowHandle>& SiblingsLocked(WindowHandle parent);
  // Puts `handle`, already in the tree and not among its siblings, on top of them; a top-level
  // window goes on top of its band, below the first top-most window unless it is one.
  void PlaceOnTopLocked(WindowHandle handle);
  WindowHandle TopLevelOfLocked(WindowHandle handle) const;

  mutable std::mutex m_mutex;
  std::map<WindowHandle, WindowState> m_windows;
  std::vector<WindowHandle> m_topLevels;  // bottom first
  std::uint32_t m_serial = 0;
  std::mutex m_publishMutex;  // keeps table files in the order of the changes
};

}  // namespace platform
