/*
 * Implements "apply": it maps the named part to a number and posts it with kMsgApply to the
 * service. With --wait it also takes the loading dialog's title and runs the message loop until
 * the service reports the apply done or 120000 ms pass.
 */
#include "protocol/ServiceMessages.h"
#include "protocol/WindowTitles.h"
#include "tools/companion/Command.h"
#include "tools/companion/ListeningWindow.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kApplyCommand;

namespace {

constexpr std::uint32_t kApplyWaitMs = 120000;

// The service tells a window titled "DLGLoading" when an apply is done; standing in for it is
// how a script learns that the keyboard has everything.
int PostAndWait(platform::WParam part) {
  // Set only by the service's reply, so a loop that ends for any other reason still reads as a
  // time-out.
  bool done = false;
  ListeningWindow loading(
      protocol::kLoadingDialogTitle, 0,
      [&](const ListeningWindow&, std::uint32_t message, platform::WParam, platform::LParam) {
        if (message != protocol::kMsgApply) return;
        done = true;
        platform::QuitMessageLoop(0);
      });
  // The window exists before the post, so a reply cannot arrive while nothing is listening.
  if (!loading.Created()) return Fail(kExitFailed, "no window can be created");
  if (const int posted = PostToService(protocol::kMsgApply, part, 0); posted != kExitOk) {
    return posted;
  }
  if (!RunLoopFor(kApplyWaitMs) || !done) {
    return Fail(kExitTimeout, "the service did not finish the apply in time");
  }
  return kExitOk;
}

int Run(const Arguments& given) {
  Arguments arguments = given;
  bool wait = false;
  // --wait is recognised only as the first argument: "apply keys --wait" leaves two arguments and
  // is a usage error.
  if (!arguments.empty() && arguments[0] == "--wait") {
    wait = true;
    arguments.erase(arguments.begin());
  }
  if (arguments.size() > 1) return UsageError(kApplyCommand, "too many arguments");
  const std::string part = arguments.empty() ? "all" : arguments[0];
  platform::WParam wParam = 0;
  // all, keys and lighting are posted as wParam 0, 1 and 2; with no part given, all is used.
  if (part == "all") {
    wParam = 0;
  } else if (part == "keys") {
    wParam = 1;
  } else if (part == "lighting") {
    wParam = 2;
  } else {
    return UsageError(kApplyCommand, "unknown part \"" + part + "\"");
  }
  return wait ? PostAndWait(wParam) : PostToService(protocol::kMsgApply, wParam, 0);
}

}  // namespace

extern const Command kApplyCommand{
    "apply", "[--wait] [all|keys|lighting]",
    "push the saved profile to the keyboard: everything (the default), the keys or the lighting; "
    "--wait returns once the service is done",
    Run};

}  // namespace companion
