/*
 * Routes messages by handle, whose upper 32 bits hold the owning process id. Posts for this
 * process go to the window tree's queues, posts for another live process are encoded and handed to
 * the process link, and a broadcast goes both ways. Sends skip the queue and call the window
 * procedure directly, only on the owning thread.
 */
#include <climits>

#include "platform/Clock.h"
#include "platform/MessageQueue.h"
#include "platform/MessageRegistry.h"
#include "platform/ProcessLink.h"
#include "platform/Window.h"
#include "platform/WindowTree.h"

namespace platform {

bool PostToWindow(WindowHandle target, std::uint32_t message, WParam wParam, LParam lParam) {
  if (target == 0) return false;
  WindowTree& tree = WindowTree::Instance();
  const Message local{target, message, wParam, lParam, TickCount()};
  if (target == kBroadcast) {
    bool reached = tree.PostLocal(local);
    ProcessLink& link = ProcessLink::Instance();
    const WireMessage wire = EncodeWireMessage(kBroadcast, message, wParam, lParam);
    // SendTo is evaluated before the ||, so every other process is tried even after one was
    // reached.
    for (const pid_t pid : link.OtherLiveProcesses()) reached = link.SendTo(pid, wire) || reached;
    return reached;
  }
  const std::uint64_t pid = target >> 32;
  if (pid == static_cast<std::uint64_t>(ProcessLink::ProcessId())) return tree.PostLocal(local);
  // A process field of 0 or above INT_MAX cannot be a pid_t, so no message is sent.
  if (pid == 0 || pid > INT_MAX) return false;
  return ProcessLink::Instance().SendTo(static_cast<pid_t>(pid),
                                        EncodeWireMessage(target, message, wParam, lParam));
}

LParam SendToWindow(WindowHandle target, std::uint32_t message, WParam wParam, LParam lParam) {
  WindowTree& tree = WindowTree::Instance();
  Window* window = tree.Find(target);
  const std::shared_ptr<MessageQueue> queue = tree.QueueOf(target);
  // Only the thread that owns the window's queue may run its procedure; any other caller gets 0,
  // as for a missing window.
  if (window == nullptr || queue == nullptr || !queue->IsOwnedByCaller()) return 0;
  return window->WindowProc(message, wParam, lParam);
}

std::uint32_t RegisterMessageName(std::u16string_view name) {
  return MessageRegistry::Instance().Register(name);
}

}  // namespace platform
