/*
 * Starts Xvfb on a free display number of its own and learns that number from the line Xvfb writes
 * to descriptor 3.
 */
#include "VirtualXServer.h"

namespace foreground_test {

VirtualXServer::VirtualXServer()
    : m_process({testsupport::FindProgram("Xvfb"), "-displayfd", "3", "-screen", "0", "640x480x24",
                 "-nolisten", "tcp"},
                {}, 3) {
  // Display stays empty when no line arrives in time, which callers treat as Xvfb not starting.
  if (auto number = m_process.ReadLine(20000)) m_display = ":" + *number;
}

}  // namespace foreground_test
