/*
 * Provides a private session bus for tests. PrivateSessionBus starts dbus-daemon, points
 * DBUS_SESSION_BUS_ADDRESS at it through m_environment, and opens an sd-bus connection there.
 * StartMock launches python-dbusmock with a template and waits until the bus name has an owner.
 * Call sends a method call and reports only success. OtherConnectionOfThisProcess finds another
 * unique name that this process owns. Startup problems go into m_failure, and the destructor
 * clears the mocks before it closes the connection.
 */
#include "SessionBusFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdarg>

namespace foreground_test {
namespace {

// Upper bound on the wait for a mock to claim its name.
constexpr auto kWait = std::chrono::seconds(20);
// dbusmock lives in Debian's own Python, whatever python3 comes first on PATH.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

bool MockedBusAvailable() {
  // Needs both the daemon and a dbusmock module that this python can import.
  return !testsupport::FindProgram("dbus-daemon").empty() &&
         testsupport::ChildProcess({kPython, "-c", "import dbusmock"}).Wait() == 0;
}

PrivateSessionBus::PrivateSessionBus() {
  m_daemon = std::make_unique<testsupport::ChildProcess>(
      std::vector<std::string>{testsupport::FindProgram("dbus-daemon"), "--session", "--nofork",
                               "--nopidfile", "--print-address=1"});
  // With --print-address=1 the daemon's first stdout line is its address.
  const auto address = m_daemon->ReadLine();
  if (!address || address->empty()) {
    m_failure = "dbus-daemon did not start";
    return;
  }
  // Set before sd_bus_open_user, so the connection goes to the private daemon.
  m_environment.Set("DBUS_SESSION_BUS_ADDRESS", *address);
  if (sd_bus_open_user(&m_bus) < 0) m_failure = "cannot connect to the test's dbus-daemon";
}

PrivateSessionBus::~PrivateSessionBus() {
  // Clears the mocks before the bus connection is closed.
  m_mocks.clear();
  sd_bus_flush_close_unref(m_bus);
}

bool PrivateSessionBus::StartMock(const std::string& templateFile, const std::string& busName,
                                  const std::string& parameters) {
  m_mocks.push_back(std::make_unique<testsupport::ChildProcess>(std::vector<std::string>{
      kPython, "-m", "dbusmock", "--session", "--template",
      std::string(PV37_TEST_DATA_DIR) + "/" + templateFile, "-p", parameters}));
  // False when the name gets no owner within kWait; the mock process stays in m_mocks either way.
  return AwaitOwner(busName);
}

bool PrivateSessionBus::AwaitOwner(const std::string& busName) {
  // Matches NameOwnerChanged for this name only, so the wait below wakes when the name changes
  // hands.
  const std::string rule =
      "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" + busName +
      "'";
  sd_bus_slot* slot = nullptr;
  // The slot is kept so the match can be removed at the end.
  sd_bus_add_match(m_bus, &slot, rule.c_str(), nullptr, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  bool owned = false;
  while (!owned && std::chrono::steady_clock::now() < deadline) {
    int hasOwner = 0;
    sd_bus_message* reply = nullptr;
    // NameHasOwner is asked on every pass, which also catches a name owned before the match was
    // added.
    if (sd_bus_call_method(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s",
                           busName.c_str()) >= 0) {
      sd_bus_message_read(reply, "b", &hasOwner);
    }
    sd_bus_message_unref(reply);
    owned = hasOwner;
    // Waits for the owner change that the match lets through, not for a fixed time.
    while (!owned && sd_bus_process(m_bus, nullptr) > 0) {
    }
    // Waits up to one second (the value is in microseconds) for bus traffic, then checks again.
    if (!owned) sd_bus_wait(m_bus, 1'000'000);
  }
  sd_bus_slot_unref(slot);
  return owned;
}

bool PrivateSessionBus::Call(const char* destination, const char* path, const char* interface,
                             const char* member, const char* signature, ...) {
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_message_new_method_call(m_bus, &call, destination, path, interface, member);
  va_list args;
  va_start(args, signature);
  // The variadic arguments are appended according to signature; for example, "s" takes one const
  // char*.
  sd_bus_message_appendv(call, signature, args);
  va_end(args);
  // Timeout of 20 seconds in microseconds; the reply is dropped and only success is reported.
  const int result = sd_bus_call(m_bus, call, 20'000'000, nullptr, &reply);
  sd_bus_message_unref(call);
  sd_bus_message_unref(reply);
  return result >= 0;
}

std::string PrivateSessionBus::OtherConnectionOfThisProcess() {
  const char* ours = nullptr;
  sd_bus_get_unique_name(m_bus, &ours);
  sd_bus_message* reply = nullptr;
  if (sd_bus_call_method(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "ListNames", nullptr, &reply, "") < 0) {
    return {};
  }
  std::vector<std::string> names;
  // ListNames answers with an array of strings.
  sd_bus_message_enter_container(reply, 'a', "s");
  const char* name = nullptr;
  while (sd_bus_message_read(reply, "s", &name) > 0) names.emplace_back(name);
  sd_bus_message_unref(reply);
  for (const auto& candidate : names) {
    // Only unique names starting with ':' are considered, and our own is skipped.
    if (!candidate.starts_with(':') || (ours && candidate == ours)) continue;
    std::uint32_t pid = 0;
    sd_bus_message* pidReply = nullptr;
    if (sd_bus_call_method(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "GetConnectionUnixProcessID", nullptr, &pidReply,
                           "s", candidate.c_str()) >= 0) {
      sd_bus_message_read(pidReply, "u", &pid);
    }
    sd_bus_message_unref(pidReply);
    // Returns the first other connection whose pid is ours; an empty string when there is none.
    if (pid == static_cast<std::uint32_t>(getpid())) return candidate;
  }
  return {};
}

}  // namespace foreground_test
