#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace foreground_test {

// Compositors refuse to run as root, as CI runs the tests; there they and their clients run
// as this user instead.
inline constexpr unsigned kSessionUser = 65534;

// The words that start a program as the session's user: nothing, or setpriv when root.
std::vector<std::string> AsSessionUser(std::vector<std::string> arguments);

// A compositor started headless in a runtime folder of its own.
class HeadlessCompositor {
 public:
  virtual ~HeadlessCompositor() = default;

  // Empty when it started; otherwise what went wrong.
  const std::string& Failure() const { return m_failure; }
  std::string RuntimeFolder() const { return m_runtime.Path() + "/"; }
  const std::string& WaylandDisplay() const { return m_waylandDisplay; }
  const std::string& XDisplay() const { return m_xDisplay; }
  // The environment of a program of this session.
  std::vector<std::string> Environment() const;

  // The path of a test program that the session's user can run: when that user is not us,
  // a copy in the runtime folder beside the project's shared libraries, since the build
  // folder may be closed to other users.
  std::string SessionProgram(const std::string& program) const;

  // Starts a test window program ("pv37-wayland-window", "pv37-x11-window") with `name` as
  // its app id or class; null, with the reason in the failure, when it could not map.
  std::unique_ptr<testsupport::ChildProcess> OpenWindow(const std::string& program,
                                                        const std::string& name);

 protected:
  HeadlessCompositor();

  testsupport::TempFolder m_runtime;
  std::unique_ptr<testsupport::ChildProcess> m_process;
  std::string m_failure;
  std::string m_waylandDisplay;
  std::string m_xDisplay;
};

// sway, headless with the pixman renderer, its IPC socket at RuntimeFolder() + "sway.sock".
class HeadlessSway : public HeadlessCompositor {
 public:
  HeadlessSway();
  std::string SocketPath() const { return RuntimeFolder() + "sway.sock"; }
};

// weston, headless, with Xwayland: a compositor that tells nobody its focused window.
class HeadlessWeston : public HeadlessCompositor {
 public:
  HeadlessWeston();
};

}  // namespace foreground_test
