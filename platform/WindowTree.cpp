/*
 * Keeps every window of the process in one map from handle to state, guarded by m_mutex, with a
 * child list per window and a top-level list ordered from bottom to top, topmost windows above the
 * rest. Lookups hand back copies of state, lists or queue pointers rather than references into the
 * map. Adding, removing or retitling a titled window republishes the titled table through the
 * process link so other processes can search it. Posting gathers its target queues under the lock
 * and posts to them after releasing it.
 */
#include "platform/WindowTree.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/MessageIds.h"
#include "platform/MessageQueue.h"
#include "platform/ProcessLink.h"
#include "platform/PublishedWindows.h"
#include "platform/Text.h"

namespace platform {

namespace {

// A top-level window with WS_EX_TOPMOST sits in the upper band of m_topLevels.
bool IsTopMost(const WindowState& state) { return (state.exStyle & WS_EX_TOPMOST) != 0; }

}  // namespace

WindowTree& WindowTree::Instance() {
  // Never freed: queues of other threads may still post while the process exits.
  static WindowTree* const tree = new WindowTree();
  return *tree;
}

// The caller holds m_mutex; for a nonzero parent, at() throws when the parent is not in the map.
std::vector<WindowHandle>& WindowTree::SiblingsLocked(WindowHandle parent) {
  return parent == 0 ? m_topLevels : m_windows.at(parent).children;
}

// Inserts at the top of the window's band and does not remove an earlier entry, so callers erase
// the handle first. A child or topmost window goes to the end; any other top-level window goes
// just before the first topmost one, so with [A, B, T] and T topmost, a new C gives [A, B, C, T].
void WindowTree::PlaceOnTopLocked(WindowHandle handle) {
  const WindowState& state = m_windows.at(handle);
  std::vector<WindowHandle>& siblings = SiblingsLocked(state.parent);
  auto position = siblings.end();
  if (state.parent == 0 && !IsTopMost(state)) {
    position = std::find_if(siblings.begin(), siblings.end(),
                            [&](WindowHandle h) { return IsTopMost(m_windows.at(h)); });
  }
  siblings.insert(position, handle);
}

// The handle is the process id shifted into the upper 32 bits plus a serial, so pid 1234 and
// serial 7 give 0x000004D200000007, and PostToWindow and FindChildWindow can tell the owner
// process from the handle alone.
WindowHandle WindowTree::Add(Window& window, WindowState state) {
  WindowHandle handle = 0;
  const bool titled = !state.title.empty();
  {
    std::lock_guard lock(m_mutex);
    const auto pid = static_cast<std::uint64_t>(ProcessLink::ProcessId());
    // After the serial wraps, skip 0 and any handle still in use.
    do {
      handle = (pid << 32) | ++m_serial;
    } while (m_serial == 0 || m_windows.contains(handle));
    state.window = &window;
    // The window is bound to the creating thread's queue; posting and SendToWindow's owner check
    // both rely on it.
    state.queue = MessageQueue::ForThisThread();
    // Children start empty whatever the caller passed; each child enters this list through its own
    // Add.
    state.children.clear();
    m_windows.emplace(handle, std::move(state));
    PlaceOnTopLocked(handle);
  }
  // Publish runs outside m_mutex because it takes m_publishMutex and then m_mutex itself.
  if (titled) Publish();
  return handle;
}

void WindowTree::Remove(WindowHandle handle) {
  std::shared_ptr<MessageQueue> queue;
  bool titled = false;
  {
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(handle);
    if (found == m_windows.end()) return;
    // The queue is moved out before the entry is erased so it can be told about the handle after
    // the lock is released.
    queue = std::move(found->second.queue);
    titled = !found->second.title.empty();
    const WindowHandle parent = found->second.parent;
    m_windows.erase(found);
    // If the parent was removed first, its child list went with it and there is nothing to erase.
    if (parent == 0 || m_windows.contains(parent)) std::erase(SiblingsLocked(parent), handle);
  }
  queue->ForgetWindow(handle);
  if (titled) Publish();
}

// Returns a copy so the caller can read the state without holding the lock.
std::optional<WindowState> WindowTree::Get(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  if (found == m_windows.end()) return std::nullopt;
  return found->second;
}

// change runs under m_mutex, so it must not call back into the tree. Only a top-level window's
// band change is re-sorted here; child lists are left as they are.
bool WindowTree::Modify(WindowHandle handle, const std::function<void(WindowState&)>& change) {
  bool retitled = false;
  {
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(handle);
    if (found == m_windows.end()) return false;
    WindowState& state = found->second;
    // The title and band are saved before change runs so the code can see what it altered.
    const std::u16string title = state.title;
    const bool topMost = IsTopMost(state);
    change(state);
    retitled = state.title != title;
    if (state.parent == 0 && IsTopMost(state) != topMost) {
      // Changing band moves the window to the top of its new band.
      std::erase(m_topLevels, handle);
      PlaceOnTopLocked(handle);
    }
  }
  if (retitled) Publish();
  return true;
}

// Moves the window to the top of its band among its siblings; a normal top-level window stays
// below every topmost one.
void WindowTree::BringToTop(WindowHandle handle) {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  if (found == m_windows.end()) return;
  std::erase(SiblingsLocked(found->second.parent), handle);
  PlaceOnTopLocked(handle);
}

Window* WindowTree::Find(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  return found == m_windows.end() ? nullptr : found->second.window;
}

std::shared_ptr<MessageQueue> WindowTree::QueueOf(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  return found == m_windows.end() ? nullptr : found->second.queue;
}

std::vector<WindowHandle> WindowTree::ChildrenOf(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  return found == m_windows.end() ? std::vector<WindowHandle>{} : found->second.children;
}

// Scans the whole map; the result follows the map's iteration order, not the z-order.
std::vector<WindowHandle> WindowTree::OwnedBy(WindowHandle handle) const {
  std::vector<WindowHandle> owned;
  std::lock_guard lock(m_mutex);
  for (const auto& [window, state] : m_windows) {
    if (state.owner == handle) owned.push_back(window);
  }
  return owned;
}

std::vector<WindowHandle> WindowTree::TopLevels() const {
  std::lock_guard lock(m_mutex);
  return m_topLevels;
}

// Untitled windows never match, so an empty title finds nothing; among windows sharing a title
// under the same parent, compared without case, the first in map order wins.
WindowHandle WindowTree::FindByTitle(WindowHandle parent, std::u16string_view title) const {
  std::lock_guard lock(m_mutex);
  for (const auto& [handle, state] : m_windows) {
    if (state.parent == parent && !state.title.empty() && EqualsNoCase(state.title, title)) {
      return handle;
    }
  }
  return 0;
}

// Follows parent links up to the window whose parent is 0; gives 0 when the chain reaches a handle
// no longer in the map.
WindowHandle WindowTree::TopLevelOfLocked(WindowHandle handle) const {
  for (auto found = m_windows.find(handle); found != m_windows.end();
       found = m_windows.find(found->second.parent)) {
    if (found->second.parent == 0) return found->first;
  }
  return 0;
}

WindowHandle WindowTree::TopLevelOf(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  return TopLevelOfLocked(handle);
}

// Adds the top-left corners of the window and each ancestor below the top level, leaving out the
// top-level window's own screen position: a child at (5,5) inside a child at (10,20) gives
// (15,25).
Point WindowTree::OriginInTopLevel(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  Point origin;
  for (auto found = m_windows.find(handle); found != m_windows.end() && found->second.parent != 0;
       found = m_windows.find(found->second.parent)) {
    origin = origin + found->second.rect.TopLeft();
  }
  return origin;
}

// The same walk, but it also adds the top-level window's rectangle, which is in screen
// coordinates.
Point WindowTree::ScreenOrigin(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  Point origin;
  for (auto found = m_windows.find(handle); found != m_windows.end();
       found = m_windows.find(found->second.parent)) {
    origin = origin + found->second.rect.TopLeft();
    if (found->second.parent == 0) break;
  }
  return origin;
}

// True only when the window and every ancestor up to its top-level window are visible and not
// minimised.
bool WindowTree::IsShown(WindowHandle handle) const {
  std::lock_guard lock(m_mutex);
  auto found = m_windows.find(handle);
  if (found == m_windows.end()) return false;
  for (; found != m_windows.end(); found = m_windows.find(found->second.parent)) {
    const std::uint32_t style = found->second.style;
    if ((style & WS_VISIBLE) == 0 || (style & WS_MINIMIZE) != 0) return false;
    if (found->second.parent == 0) return true;
  }
  return false;  // an ancestor is gone
}

// A broadcast targets each top-level window of this process with that window's own queue; each
// copy carries its target's handle. True when at least one queue took the message.
bool WindowTree::PostLocal(const Message& message) {
  std::vector<std::pair<std::shared_ptr<MessageQueue>, WindowHandle>> targets;
  {
    std::lock_guard lock(m_mutex);
    if (message.window == kBroadcast) {
      for (const WindowHandle handle : m_topLevels) {
        targets.emplace_back(m_windows.at(handle).queue, handle);
      }
    } else if (auto found = m_windows.find(message.window); found != m_windows.end()) {
      targets.emplace_back(found->second.queue, message.window);
    }
  }
  bool queued = false;
  for (const auto& [queue, handle] : targets) {
    Message copy = message;
    copy.window = handle;
    // Post is evaluated before the ||, so every target is posted to even after one succeeds.
    queued = queue->Post(copy) || queued;
  }
  return queued;
}

void WindowTree::DeliverFromOtherProcess(const WireMessage& message) {
  // The message gets a fresh tick from this process; a handle not in this tree finds no target and
  // is dropped.
  PostLocal(Message{message.window, message.message, message.wParam, message.lParam, TickCount()});
}

void WindowTree::Publish() {
  // m_publishMutex covers both the snapshot and the hand-off, so a later table never reaches the
  // process link before an earlier one.
  std::lock_guard publishLock(m_publishMutex);
  std::vector<PublishedWindow> titled;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& [handle, state] : m_windows) {
      if (!state.title.empty())
        titled.push_back(PublishedWindow{handle, state.parent, state.title});
    }
  }
  ProcessLink::Instance().Publish(EncodePublishedWindows(titled));
}

}  // namespace platform
