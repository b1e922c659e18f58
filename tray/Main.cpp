// pv37-notchlet: the tray program "Notchlet".
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "platform/EventLoop.h"
#include "platform/Folders.h"
#include "platform/MessageIds.h"
#include "protocol/WindowTitles.h"
#include "tray/CNotchletWnd.h"

int main() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // Blocked before anything else, so these signals wait for the signalfd below instead of ending
  // the process. Any thread created afterwards inherits the mask.
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  // The service and the settings pages both start the tray program; one is enough.
  if (platform::FindTopLevelWindow(protocol::kTrayWindowTitle)) return 0;
  tray::CNotchletWnd window(platform::ModuleFolder());
  if (!window.CreateTrayWindow()) return 1;
  const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd >= 0) {
    // Each SIGTERM or SIGINT becomes a window close, so the program leaves through OnDestroy.
    platform::WatchDescriptor(signalFd, POLLIN, [&](std::uint32_t) {
      platform::PostToWindow(window.Handle(), platform::WM_CLOSE, 0, 0);
    });
  }
  // Returns once OnDestroy quits the loop, and its code becomes the exit status.
  const int code = platform::RunMessageLoop();
  if (signalFd >= 0) {
    platform::UnwatchDescriptor(signalFd);
    close(signalFd);
  }
  return code;
}
