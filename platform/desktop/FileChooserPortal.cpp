/*
 * Asks the XDG desktop portal's file chooser over the user's session bus and waits in a nested
 * modal loop on a hidden window until the dialog answers. AskFileChooserPortal first checks that
 * the portal name is owned or can be started. It then subscribes to the Response signal at a
 * request path it predicts from its own token, and only then sends OpenFile or SaveFile
 * asynchronously. One Exchange on its stack is shared by the call-reply callback, the response
 * callback, the window timer and the descriptor pump. Its Finish keeps the first outcome and ends
 * the loop.
 */
#include "platform/desktop/FileChooserPortal.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string_view>

#include "platform/DebugOutput.h"
#include "platform/EventLoop.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "platform/desktop/FileUri.h"

namespace platform {
namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kChooserInterface[] = "org.freedesktop.portal.FileChooser";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
// The portal answers the call itself at once (the dialog's answer comes later as a signal);
// one that takes longer is treated as absent.
constexpr std::uint32_t kCallTimeoutMs = 5000;
// Timer id given to StartTimer and StopTimer on the hidden window and matched in
// PortalWait::OnTimer.
constexpr std::uint64_t kCallTimer = 1;
// Response codes of the portal's Request.Response signal; OnResponse treats any other code as a
// failed dialog.
constexpr std::uint32_t kResponseSuccess = 0;
constexpr std::uint32_t kResponseCancelled = 1;

// sd_bus_flush_close_unref flushes queued outgoing messages, closes the connection and drops the
// reference when a Bus goes out of scope.
struct BusDeleter {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusDeleter>;

struct SlotDeleter {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Slot = std::unique_ptr<sd_bus_slot, SlotDeleter>;

struct MessageDeleter {
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using BusMessage = std::unique_ptr<sd_bus_message, MessageDeleter>;

// On failure this returns null, and every caller reports the portal as unavailable.
Bus OpenSessionBus() {
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return nullptr;
  return Bus(bus);
}

// A failed call or an unreadable reply counts as "no owner".
bool HasOwner(sd_bus* bus, const char* name) {
  sd_bus_message* raw = nullptr;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "NameHasOwner", nullptr, &raw, "s", name) < 0) {
    return false;
  }
  // reply takes over the reference so the message is freed on every return, while raw stays
  // readable for as long as reply lives.
  const BusMessage reply(raw);
  int has = 0;
  return sd_bus_message_read(raw, "b", &has) >= 0 && has != 0;
}

// Covers a portal that is not running yet but that the bus daemon would start on demand; any
// failure counts as not activatable.
bool IsActivatable(sd_bus* bus, const char* name) {
  sd_bus_message* raw = nullptr;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "ListActivatableNames", nullptr, &raw, "") < 0) {
    return false;
  }
  const BusMessage reply(raw);
  if (sd_bus_message_enter_container(raw, 'a', "s") < 0) return false;
  const char* each = nullptr;
  // The read returns 0 at the end of the array, which ends the loop without a match.
  while (sd_bus_message_read(raw, "s", &each) > 0)
    if (std::strcmp(each, name) == 0) return true;
  return false;
}

// The owner check comes first, so the list of activatable names is fetched only when the portal is
// not running.
bool PortalOnBus(sd_bus* bus) {
  return HasOwner(bus, kPortalName) || IsActivatable(bus, kPortalName);
}

// The path the portal gives the request: known before the call, so the answer cannot come
// before we listen for it.
std::string RequestPath(sd_bus* bus, const std::string& token) {
  const char* unique = nullptr;
  sd_bus_get_unique_name(bus, &unique);
  // The unique name loses its leading ':' and its dots become underscores, e.g. ":1.42" gives
  // ".../request/1_42/<token>"; a name without ':' leaves the sender part empty.
  std::string sender = unique != nullptr && unique[0] == ':' ? unique + 1 : "";
  for (char& c : sender)
    if (c == '.') c = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// The counter is atomic, so two calls never share a token within one process, and the pid
// separates processes, e.g. "pv37_1234_1" and then "pv37_1234_2".
std::string NewToken() {
  static std::atomic<unsigned> serial{0};
  return "pv37_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
}

// Writes one (sa(us)) struct: the name in UTF-8 and a list of (type, pattern) pairs, where type 0
// marks a glob. Each step runs only while r >= 0, so the first negative sd-bus result is returned
// and the remaining steps are skipped.
int AppendFilter(sd_bus_message* m, const FileTypeFilter& filter) {
  int r = sd_bus_message_open_container(m, 'r', "sa(us)");
  if (r >= 0) r = sd_bus_message_append(m, "s", Utf16ToUtf8(filter.name).c_str());
  if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(us)");
  // With no extensions the filter becomes a single "*", which shows every file, as
  // FileTypeFilter::Matches does.
  if (filter.extensions.empty() && r >= 0) r = sd_bus_message_append(m, "(us)", 0u, "*");
  for (const std::string& extension : filter.extensions) {
    if (r < 0) break;
    r = sd_bus_message_append(m, "(us)", 0u, FileTypeFilter::CaseFreePattern(extension).c_str());
  }
  // The first close ends the a(us) array, the second ends the struct.
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Writes one dictionary entry whose variant holds a byte array.
int AppendPathBytes(sd_bus_message* m, const char* key, const std::string& path) {
  // Paths go as bytes with their terminating NUL: they need not be UTF-8.
  int r = sd_bus_message_open_container(m, 'e', "sv");
  if (r >= 0) r = sd_bus_message_append(m, "s", key);
  if (r >= 0) r = sd_bus_message_open_container(m, 'v', "ay");
  // size() + 1 includes the NUL that c_str guarantees after the last character.
  if (r >= 0) r = sd_bus_message_append_array(m, 'y', path.c_str(), path.size() + 1);
  if (r >= 0) r = sd_bus_message_close_container(m);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// Builds the a{sv} options dictionary. handle_token fixes the request path that RequestPath
// predicted. Optional entries are sent only when they have content: filters only when there are
// any, current_name only when saving with a name, current_folder only when a folder is given.
int AppendOptions(sd_bus_message* m, const FileChooserRequest& request, const std::string& token) {
  int r = sd_bus_message_open_container(m, 'a', "{sv}");
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "handle_token", "s", token.c_str());
  // The boolean for "b" is passed as the int 1 through the variadic append.
  if (r >= 0) r = sd_bus_message_append(m, "{sv}", "modal", "b", 1);
  if (!request.filters.empty() && r >= 0) {
    r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", "filters");
    if (r >= 0) r = sd_bus_message_open_container(m, 'v', "a(sa(us))");
    // The containers nest as entry, variant, array; the three closes below end them in reverse
    // order.
    if (r >= 0) r = sd_bus_message_open_container(m, 'a', "(sa(us))");
    for (const FileTypeFilter& filter : request.filters) {
      if (r < 0) break;
      r = AppendFilter(m, filter);
    }
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    // An index out of range sends no current_filter at all, e.g. with two filters currentFilter 2
    // is dropped and the chooser picks its own.
    if (request.currentFilter < request.filters.size() && r >= 0) {
      r = sd_bus_message_open_container(m, 'e', "sv");
      if (r >= 0) r = sd_bus_message_append(m, "s", "current_filter");
      if (r >= 0) r = sd_bus_message_open_container(m, 'v', "(sa(us))");
      if (r >= 0) r = AppendFilter(m, request.filters[request.currentFilter]);
      if (r >= 0) r = sd_bus_message_close_container(m);
      if (r >= 0) r = sd_bus_message_close_container(m);
    }
  }
  if (request.save && !request.fileName.empty() && r >= 0) {
    r = sd_bus_message_append(m, "{sv}", "current_name", "s",
                              Utf16ToUtf8(request.fileName).c_str());
  }
  if (!request.folder.empty() && r >= 0) r = AppendPathBytes(m, "current_folder", request.folder);
  if (r >= 0) r = sd_bus_message_close_container(m);
  return r;
}

// The first file of a Response's results.
std::string ChosenPath(sd_bus_message* m) {
  // Walks the results dictionary and skips every key except "uris". It reads the whole URI array
  // but keeps the first URI that converts to a local path. The result is empty when there is no
  // "uris" key or no local file URI, and OnResponse then reports cancelled.
  std::string chosen;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return chosen;
  // Entering returns 0 at the end of the dictionary, which ends the walk.
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0) break;
    if (std::strcmp(key, "uris") != 0) {
      sd_bus_message_skip(m, "v");
    } else if (sd_bus_message_enter_container(m, 'v', "as") >= 0) {
      if (sd_bus_message_enter_container(m, 'a', "s") >= 0) {
        const char* uri = nullptr;
        while (sd_bus_message_read(m, "s", &uri) > 0) {
          // value_or("") leaves chosen empty for a non-local URI, so a later URI in the list can
          // still fill it.
          if (chosen.empty()) chosen = PathFromFileUri(uri).value_or("");
        }
        sd_bus_message_exit_container(m);
      }
      sd_bus_message_exit_container(m);
    } else {
      sd_bus_message_skip(m, "v");
    }
    // Leaves the dictionary entry so the next one can be entered.
    sd_bus_message_exit_container(m);
  }
  return chosen;
}

// Holds the nested loop while the portal works; hidden.
class PortalWait final : public Window {
 public:
  // Destroying here removes the hidden window on every return path of AskFileChooserPortal, since
  // the object lives on its stack.
  ~PortalWait() override { Destroy(); }
  // Empty until the call has been sent, so a timer tick before then does nothing.
  std::function<void()> onCallTimeout;

 protected:
  void OnTimer(std::uint64_t id) override {
    if (id == kCallTimer && onCallTimeout) onCallTimeout();
  }
};

// Per-request state shared by the callbacks through its address as userdata; it must outlive every
// watch, slot and timer that refers to it. answered tells a portal that never replied
// (unavailable) from one whose dialog was already up (cancelled).
struct Exchange {
  sd_bus* bus = nullptr;
  PortalWait* wait = nullptr;
  std::string requestPath;
  // Owns the Response match; resetting it with another slot drops the previous match.
  Slot responseSlot;
  bool answered = false;  // the call returned the request's handle
  bool done = false;
  FileChooserResult result;

  void Finish(FileChooserResult outcome) {
    // Only the first outcome counts, e.g. a timer tick after a refusal changes nothing.
    if (done) return;
    done = true;
    result = std::move(outcome);
    EndModalLoop(0);
    // Ended from a descriptor's callback, the loop looks at its end only after a message.
    PostToWindow(wait->Handle(), WM_NULL, 0, 0);
  }
};

// Converts the Response signal into a result. A code that cannot be read stays 2, so it is handled
// as a failed dialog and never as success. A success that yields no local path is reported as
// cancelled.
int OnResponse(sd_bus_message* m, void* userdata, sd_bus_error*) {
  Exchange& exchange = *static_cast<Exchange*>(userdata);
  std::uint32_t response = 2;
  if (sd_bus_message_read(m, "u", &response) < 0) response = 2;
  FileChooserResult result;
  if (response == kResponseSuccess) {
    result.path = ChosenPath(m);
    result.outcome =
        result.path.empty() ? FileChooserOutcome::kCancelled : FileChooserOutcome::kChosen;
  } else {
    result.outcome = FileChooserOutcome::kCancelled;
    if (response != kResponseCancelled) DebugTrace("file chooser portal: the dialog failed\n");
  }
  exchange.Finish(std::move(result));
  return 0;
}

// On success it replaces any earlier match and records the path; on failure the exchange is left
// unchanged.
bool ListenAt(Exchange& exchange, const std::string& path) {
  sd_bus_slot* slot = nullptr;
  if (sd_bus_match_signal(exchange.bus, &slot, nullptr, path.c_str(), kRequestInterface, "Response",
                          OnResponse, &exchange) < 0) {
    return false;
  }
  exchange.responseSlot.reset(slot);
  exchange.requestPath = path;
  return true;
}

// An error reply ends the exchange with the default kUnavailable outcome and the portal's text.
// Otherwise the call counts as answered and its timer stops. If the portal names a handle other
// than the predicted path, the listener moves there.
int OnCallReply(sd_bus_message* m, void* userdata, sd_bus_error*) {
  Exchange& exchange = *static_cast<Exchange*>(userdata);
  if (const sd_bus_error* error = sd_bus_message_get_error(m)) {
    FileChooserResult result;
    result.message =
        std::string("the portal refused the file chooser: ") + (error->message ? error->message
                                                                : error->name  ? error->name
                                                                               : "");
    exchange.Finish(std::move(result));
    return 0;
  }
  // Set before anything else, so a timer tick already queued is ignored by onCallTimeout.
  exchange.answered = true;
  StopTimer(exchange.wait->Handle(), kCallTimer);
  const char* handle = nullptr;
  // Portals older than the handle token choose their own path.
  if (sd_bus_message_read(m, "o", &handle) >= 0 && handle != nullptr &&
      exchange.requestPath != handle && !ListenAt(exchange, handle)) {
    // The outcome stays at its default kUnavailable.
    FileChooserResult result;
    result.message = "cannot listen for the file chooser's answer";
    exchange.Finish(std::move(result));
  }
  return 0;
}

// Declared ahead because Watch and Pump call each other.
void Pump(Exchange& exchange, int fd);

// Registers the fd with the events sd-bus wants now, which may include output while messages are
// queued, or POLLIN if that query fails. The callback holds the exchange by reference, which is
// valid because AskFileChooserPortal unwatches before returning.
void Watch(Exchange& exchange, int fd) {
  const int events = sd_bus_get_events(exchange.bus);
  WatchDescriptor(fd, static_cast<std::uint32_t>(events < 0 ? POLLIN : events),
                  [&exchange, fd](std::uint32_t) { Pump(exchange, fd); });
}

// sd_bus_process handles one message per call and returns a positive value while work remains, so
// the empty loop drains everything pending. A negative result means the connection failed: the
// watch is removed and the exchange ends. Otherwise the watch is re-armed unless the exchange is
// done.
void Pump(Exchange& exchange, int fd) {
  int r = 0;
  while ((r = sd_bus_process(exchange.bus, nullptr)) > 0) {
  }
  if (r < 0) {
    FileChooserResult result;
    result.outcome =
        exchange.answered ? FileChooserOutcome::kCancelled : FileChooserOutcome::kUnavailable;
    result.message = "the session bus went away";
    UnwatchDescriptor(fd);
    exchange.Finish(std::move(result));
    return;
  }
  if (!exchange.done) Watch(exchange, fd);
}

}  // namespace

// Opens a connection only for this check; it is closed again on return.
bool FileChooserPortalAvailable() {
  const Bus bus = OpenSessionBus();
  return bus != nullptr && PortalOnBus(bus.get());
}

// The order matters: bus, portal check, hidden window, then the signal match before the call, so
// an early Response is not lost. Then the async send, the timer, a flush and one Pump run before
// the modal loop.
FileChooserResult AskFileChooserPortal(const FileChooserRequest& request) {
  // Its default outcome is kUnavailable, so each early return reports unavailable with only a
  // message set.
  FileChooserResult unavailable;
  const Bus bus = OpenSessionBus();
  if (bus == nullptr) {
    unavailable.message = "no session bus";
    return unavailable;
  }
  if (!PortalOnBus(bus.get())) {
    unavailable.message = "no desktop portal on the session bus";
    return unavailable;
  }
  PortalWait wait;
  // The hidden window owns the call timer and receives the WM_NULL wake from Finish.
  if (!wait.Create(u"", Rect{})) {
    unavailable.message = "cannot wait for the portal";
    return unavailable;
  }
  Exchange exchange;
  exchange.bus = bus.get();
  exchange.wait = &wait;
  const std::string token = NewToken();
  if (!ListenAt(exchange, RequestPath(bus.get(), token))) {
    unavailable.message = "cannot listen for the file chooser's answer";
    return unavailable;
  }
  sd_bus_message* raw = nullptr;
  if (sd_bus_message_new_method_call(bus.get(), &raw, kPortalName, kPortalPath, kChooserInterface,
                                     request.save ? "SaveFile" : "OpenFile") < 0) {
    unavailable.message = "cannot build the portal call";
    return unavailable;
  }
  const BusMessage call(raw);
  Slot callSlot;
  sd_bus_slot* slot = nullptr;
  // The async call's own timeout is in microseconds: 5000 ms × 1000 = 5,000,000.
  if (sd_bus_message_append(raw, "ss", request.parentWindow.c_str(),
                            Utf16ToUtf8(request.title).c_str()) < 0 ||
      AppendOptions(raw, request, token) < 0 ||
      sd_bus_call_async(bus.get(), &slot, raw, OnCallReply, &exchange,
                        std::uint64_t{kCallTimeoutMs} * 1000) < 0) {
    unavailable.message = "cannot send the portal call";
    return unavailable;
  }
  // The slot lives until this function returns; dropping it then disconnects OnCallReply from the
  // stack Exchange.
  callSlot.reset(slot);
  const int fd = sd_bus_get_fd(bus.get());
  // Reached only while no reply has come, and ends the wait with kUnavailable.
  wait.onCallTimeout = [&exchange] {
    if (exchange.answered) return;
    FileChooserResult result;
    result.message = "the portal did not answer";
    exchange.Finish(std::move(result));
  };
  // Started after the call is queued, so the five seconds count from the send.
  StartTimer(wait.Handle(), kCallTimer, kCallTimeoutMs);
  // Pushes the queued call onto the socket before any waiting begins.
  sd_bus_flush(bus.get());
  // One Pump before the loop handles anything sd-bus has already buffered, which would never make
  // the descriptor ready again, and installs the first watch.
  Pump(exchange, fd);
  // Finish may already have run in that Pump, e.g. when the connection failed, and then there is
  // no loop to run.
  if (!exchange.done) RunModalLoop(wait);
  // The watch's callback refers to the stack Exchange, so it must go before returning.
  UnwatchDescriptor(fd);
  if (!exchange.done) {
    // The loop was ended from elsewhere: take the chooser off the screen. The portal reads
    // this after the call, so the request exists by then even when its answer is still out.
    sd_bus_call_method_async(bus.get(), nullptr, kPortalName, exchange.requestPath.c_str(),
                             kRequestInterface, "Close", nullptr, nullptr, "");
    // Sends the Close before the connection closes on return.
    sd_bus_flush(bus.get());
    FileChooserResult cancelled;
    cancelled.outcome = FileChooserOutcome::kCancelled;
    return cancelled;
  }
  // Only the unavailable outcome is traced; cancelled and chosen are ordinary outcomes.
  if (exchange.result.outcome == FileChooserOutcome::kUnavailable)
    DebugTrace("file chooser portal: %s\n", exchange.result.message.c_str());
  return exchange.result;
}

}  // namespace platform
