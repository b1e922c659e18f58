/*
 * Opens the user's session bus and bounds every method call on it to two seconds. It offers a
 * lookup of who owns a name and a way to drain the messages that have queued up, and it flushes
 * and releases the connection when the object is destroyed. CallError turns a failed call into
 * text: the error's message first, then its name, then the errno of the negative result.
 */
#include "platform/foreground/SessionBus.h"

#include <cstring>

namespace platform {
namespace {

// A desktop that takes longer than this to answer is treated as absent.
constexpr std::uint64_t kCallTimeoutUs = 2'000'000;

}  // namespace

std::unique_ptr<SessionBus> SessionBus::Open(std::string* error) {
  sd_bus* bus = nullptr;
  const int result = sd_bus_open_user(&bus);
  if (result < 0) {
    // sd-bus reports failure as a negative errno, so the sign is flipped before strerror.
    if (error) *error = std::string("no session bus: ") + std::strerror(-result);
    return nullptr;
  }
  sd_bus_set_method_call_timeout(bus, kCallTimeoutUs);
  return std::unique_ptr<SessionBus>(new SessionBus(bus));
}

SessionBus::~SessionBus() { sd_bus_flush_close_unref(m_bus); }

std::string SessionBus::OwnerOf(const char* name) const {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  std::string owner;
  if (sd_bus_call_method(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "GetNameOwner", &error, &reply, "s", name) >= 0) {
    const char* unique = nullptr;
    if (sd_bus_message_read(reply, "s", &unique) >= 0 && unique) owner = unique;
  }
  // Both releases run on the success path and the failure path, so a failed lookup leaks neither
  // the reply nor the error.
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return owner;
}

// sd_bus_process handles one message per call and returns 0 once nothing more is queued, so the
// loop drains everything that is waiting.
bool SessionBus::ProcessPending() {
  for (;;) {
    const int result = sd_bus_process(m_bus, nullptr);
    if (result < 0) return false;
    if (result == 0) return true;
  }
}

std::string CallError(const sd_bus_error& error, int result) {
  if (error.message) return error.message;
  if (error.name) return error.name;
  return std::strerror(-result);
}

}  // namespace platform
