#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnvironment.h"

namespace foreground_test {

// A session bus of the test's own (dbus-daemon), made the process's session bus, with desktop
// services played by python3-dbusmock templates from tests/foreground/data.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  // Empty when it runs; otherwise why not.
  const std::string& Failure() const { return m_failure; }

  // Starts the template as `busName` with its JSON parameters and awaits the name.
  bool StartMock(const std::string& templateFile, const std::string& busName,
                 const std::string& parameters = "{}");
  // Ends the mocks, as a desktop that quits does.
  void StopMocks() { m_mocks.clear(); }
  // A method call of the test's own; false when it failed.
  bool Call(const char* destination, const char* path, const char* interface, const char* member,
            const char* signature, ...);
  sd_bus* Bus() const { return m_bus; }
  // The unique name of the connection that code under test in this process opened.
  std::string OtherConnectionOfThisProcess();

 private:
  bool AwaitOwner(const std::string& busName);

  std::unique_ptr<testsupport::ChildProcess> m_daemon;
  std::vector<std::unique_ptr<testsupport::ChildProcess>> m_mocks;
  testsupport::ScopedEnvironment m_environment;
  sd_bus* m_bus = nullptr;
  std::string m_failure;
};

// True when dbus-daemon and python3-dbusmock are installed.
bool MockedBusAvailable();

}  // namespace foreground_test
