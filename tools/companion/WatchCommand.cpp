/*
 * Implements "watch", which creates listening windows titled like the settings host and its child
 * page, or one window with a given title. It prints each message they receive with the elapsed
 * time. A QuitOnSignal object and an optional message count both end the run by quitting the event
 * loop, so the windows are destroyed normally on return. Both windows share one print callback,
 * which counts messages across them.
 */
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/Text.h"
#include "protocol/WindowTitles.h"
#include "tools/companion/Command.h"
#include "tools/companion/ListeningWindow.h"
#include "tools/companion/MessageNames.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kWatchCommand;

namespace {

// The upper bound accepted for --count.
constexpr long kMostMessages = 1000000;

// Ctrl+C and the end of the session end the watch through the loop, so windows are removed.
class QuitOnSignal {
 public:
  QuitOnSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals must be blocked before the signalfd exists; otherwise their default action would
    // end the process before the loop could see them.
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    m_fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd >= 0) {
      // Any readiness of the descriptor quits the loop with status 0.
      platform::WatchDescriptor(m_fd, POLLIN, [](std::uint32_t) { platform::QuitMessageLoop(0); });
    }
  }
  ~QuitOnSignal() {
    // Nothing was registered when signalfd failed.
    if (m_fd < 0) return;
    platform::UnwatchDescriptor(m_fd);
    close(m_fd);
  }

 private:
  int m_fd = -1;
};

int Run(const Arguments& arguments) {
  std::u16string title;
  long count = 0;
  // Arguments come as option/value pairs; for example "--title X --count 5" is read as two pairs,
  // and a trailing option with no value is a usage error.
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size())
      return UsageError(kWatchCommand, arguments[i] + " needs a value");
    // An empty title falls through to the error branch, because an empty `title` means host mode
    // below.
    if (arguments[i] == "--title" && !arguments[i + 1].empty()) {
      title = platform::Utf8ToUtf16(arguments[i + 1]);
    } else if (arguments[i] == "--count" &&
               ParseNumber(arguments[i + 1], 1, kMostMessages, count)) {
    } else {
      return UsageError(kWatchCommand, "unexpected \"" + arguments[i] + "\"");
    }
  }
  const std::uint32_t sync = SyncMessageNumber();
  const std::uint64_t started = platform::MonotonicMs();
  long seen = 0;
  auto print = [&](const ListeningWindow& window, std::uint32_t message, platform::WParam wParam,
                   platform::LParam lParam) {
    // Seconds since the watch started, taken from the monotonic clock so that wall-clock changes
    // do not skew them.
    const double seconds = static_cast<double>(platform::MonotonicMs() - started) / 1000.0;
    const bool child = window.Parent() != 0;
    std::printf("%9.3f %-5s %-20s %5u wParam=%llu lParam=%lld\n", seconds, child ? "page" : "top",
                MessageName(message, sync).c_str(), message,
                static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
    std::fflush(stdout);
    // `seen` counts messages from both windows together, and a count of 0 means no limit; with
    // --count 3 the loop quits after the third message printed.
    if (count != 0 && ++seen >= count) platform::QuitMessageLoop(0);
  };
  // Declared before the windows, so it is destroyed after them and the signals stay routed to the
  // loop for as long as the windows exist.
  QuitOnSignal quitOnSignal;
  const bool asHost = title.empty();
  ListeningWindow top(asHost ? protocol::kHostWindowTitle : title, 0, print);
  std::unique_ptr<ListeningWindow> page;
  // The page is created as a child of the top window's handle, so the top window must exist first.
  if (asHost)
    page = std::make_unique<ListeningWindow>(protocol::kPageWindowTitle, top.Handle(), print);
  // With a custom title only the top window exists, so only its creation is checked.
  if (!top.Created() || (page && !page->Created())) {
    return Fail(kExitFailed, "no window can be created");
  }
  std::printf("watching as \"%s\"%s; the service %s\n", platform::Utf16ToUtf8(top.Title()).c_str(),
              asHost ? " (host and page)" : "", FindService() ? "runs" : "does not run yet");
  std::fflush(stdout);
  // Blocks until the signal handler or the count limit quits the loop; the watch then always
  // returns kExitOk.
  RunLoopFor(0);
  return kExitOk;
}

}  // namespace

extern const Command kWatchCommand{
    "watch", "[--title <title>] [--count <n>]",
    "own windows titled as the settings host and page (or <title>) and print every message "
    "they receive, until Ctrl+C or <n> messages",
    Run};

}  // namespace companion
