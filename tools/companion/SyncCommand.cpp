/*
 * Implements "sync", which checks a type and a value and then broadcasts the registered sync
 * message to the top-level windows, as another device program would. It posts only after finding
 * that the service window exists.
 */
#include "tools/companion/Command.h"
#include "tools/companion/ServiceLink.h"

namespace companion {

extern const Command kSyncCommand;

namespace {

// The accepted sync types: 0 and 20 select a mode slot, and 1 switches slots for a while.
constexpr long kSelectSlot = 0;
constexpr long kTemporarySlot = 1;
constexpr long kSelectSlotAgain = 20;

int Run(const Arguments& arguments) {
  if (arguments.size() != 2) return UsageError(kSyncCommand, "a type and a value are needed");
  long type = 0;
  long value = 0;
  // ParseNumber first bounds the type to 0..20; the second test then rejects everything in that
  // range except 0, 1 and 20.
  if (!ParseNumber(arguments[0], 0, kSelectSlotAgain, type) ||
      (type != kSelectSlot && type != kTemporarySlot && type != kSelectSlotAgain)) {
    return UsageError(kSyncCommand, "the type is 0, 1 or 20");
  }
  // Type 1 carries slot + 1 (1..4) or -1, so 0 is excluded; for example "1 3" means slot 2 for a
  // while. Types 0 and 20 take the slot itself, 0..3.
  const bool valid = type == kTemporarySlot
                         ? (ParseNumber(arguments[1], -1, 4, value) && value != 0)
                         : ParseNumber(arguments[1], 0, 3, value);
  if (!valid) {
    return UsageError(kSyncCommand, type == kTemporarySlot
                                        ? "type 1 takes a slot + 1 (1..4) or -1 to return"
                                        : "types 0 and 20 take a mode slot 0..3");
  }
  if (!FindService()) return Fail(kExitNoService, "no service is running (start pv37-hid first)");
  const std::uint32_t sync = SyncMessageNumber();
  if (sync == 0) return Fail(kExitFailed, "the sync message cannot be registered");
  // The message goes to the broadcast handle, not to the service window, and the result of the
  // post is not checked.
  platform::PostToWindow(platform::kBroadcast, sync, static_cast<platform::WParam>(type), value);
  return kExitOk;
}

}  // namespace

extern const Command kSyncCommand{
    "sync", "<type> <value>",
    "broadcast ORVI_DEV_SYNC as another device program would: 0 or 20 select slot <value>, "
    "1 switches to slot <value> - 1 for a while and 1 -1 returns",
    Run};

}  // namespace companion
