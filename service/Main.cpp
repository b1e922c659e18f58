// pv37-hid: the device service "Tolvane PV37Hid".
#include <signal.h>

#include "service/CHidApp.h"

int main() {
  // Blocked before any thread starts, so every thread leaves them to the signal descriptor.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  service::CHidApp app;
  return app.Run();
}
