/*
 * Implements "firmware": it takes the host and settings page titles, posts kMsgFirmwareVersion to
 * the service and waits for the answer to reach the page window. It then prints the two version
 * bytes as four hex digits. The wait is 2000 ms unless --timeout gives 1 to 600000 ms.
 */
#include <cstdio>

#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tools/companion/Command.h"
#include "tools/companion/ListeningWindow.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kFirmwareCommand;

namespace {

constexpr long kDefaultTimeoutMs = 2000;
constexpr long kLongestTimeoutMs = 600000;

int Run(const Arguments& arguments) {
  long timeoutMs = kDefaultTimeoutMs;
  // --timeout is accepted only as the whole argument list; any other non-empty argument list is a
  // usage error.
  if (arguments.size() == 2 && arguments[0] == "--timeout") {
    if (!ParseNumber(arguments[1], 1, kLongestTimeoutMs, timeoutMs)) {
      return UsageError(kFirmwareCommand, "the time-out is 1..600000 ms");
    }
  } else if (!arguments.empty()) {
    return UsageError(kFirmwareCommand, "unexpected arguments");
  }
  if (!FindService()) return Fail(kExitNoService, "no service is running (start pv37-hid first)");
  // The service answers the settings page, so the companion stands in as host and page.
  int high = -1;
  int low = -1;
  // The host window is created first so the page can be made its child.
  ListeningWindow host(protocol::kHostWindowTitle, 0, nullptr);
  ListeningWindow page(protocol::kPageWindowTitle, host.Handle(),
                       [&](const ListeningWindow&, std::uint32_t message, platform::WParam wParam,
                           platform::LParam lParam) {
                         if (message != protocol::kMsgFirmwareVersion) return;
                         // Only the low byte of each parameter is kept: wParam 1 and lParam 0x23
                         // print as 0123.
                         high = static_cast<int>(wParam & 0xFF);
                         low = static_cast<int>(lParam & 0xFF);
                         platform::QuitMessageLoop(0);
                       });
  if (!host.Created() || !page.Created()) return Fail(kExitFailed, "no window can be created");
  if (const int posted = PostToService(protocol::kMsgFirmwareVersion, 0, 0); posted != kExitOk) {
    return posted;
  }
  // high stays -1 until the answer arrives, so a loop ended some other way also counts as no
  // answer.
  if (!RunLoopFor(static_cast<std::uint32_t>(timeoutMs)) || high < 0) {
    return Fail(kExitTimeout,
                "no answer: the keyboard cannot be opened, or a settings window took the answer");
  }
  std::printf("%02x%02x\n", high, low);
  return kExitOk;
}

}  // namespace

extern const Command kFirmwareCommand{
    "firmware", "[--timeout <ms>]",
    "ask the service for the keyboard's firmware version and print it (four hex digits)", Run};

}  // namespace companion
