#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <string>

namespace platform {

// The user's session bus as the foreground sources use it: calls bounded in time, and what
// arrived read only when asked, so that nothing wakes the program in between.
class SessionBus {
 public:
  // Nothing, with the reason in `error`, when there is no session bus.
  static std::unique_ptr<SessionBus> Open(std::string* error);
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  sd_bus* Get() const { return m_bus; }
  // The unique name of the connection that owns `name`; empty when nobody does.
  std::string OwnerOf(const char* name) const;
  // Runs the handlers of everything that has arrived; false once the connection is lost.
  bool ProcessPending();

 private:
  explicit SessionBus(sd_bus* bus) : m_bus(bus) {}
  sd_bus* m_bus;
};

// The text of a failed call's error, for the debug output and the companion.
std::string CallError(const sd_bus_error& error, int result);

}  // namespace platform
