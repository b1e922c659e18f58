/*
 * Starts headless compositors and their test windows in a temporary runtime folder. When the tests
 * run as root, AsSessionUser wraps every command with setpriv so it runs as kSessionUser. In that
 * case the runtime folder is handed to that user, and SessionProgram copies test programs and the
 * project's shared libraries into it. Constructors read the display names the compositor reports.
 * Anything that goes wrong is stored in m_failure for the test to check, not thrown.
 */
#include "HeadlessCompositor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace foreground_test {

std::vector<std::string> AsSessionUser(std::vector<std::string> arguments) {
  // Not root: the command runs unchanged.
  if (geteuid() != 0) return arguments;
  const std::string user = std::to_string(kSessionUser);
  // setpriv sets the real and effective user and group ids and drops supplementary groups. "--"
  // ends its options, so the wrapped program's arguments are never read as setpriv's own.
  std::vector<std::string> wrapped{testsupport::FindProgram("setpriv"), "--reuid=" + user,
                                   "--regid=" + user, "--clear-groups", "--"};
  wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
  return wrapped;
}

HeadlessCompositor::HeadlessCompositor() {
  // As root, the folder is given to the session user so the compositor running as that user can
  // create its sockets there.
  if (geteuid() == 0) {
    (void)!chown(m_runtime.Path().c_str(), kSessionUser, kSessionUser);
  }
  chmod(m_runtime.Path().c_str(), 0700);
}

std::vector<std::string> HeadlessCompositor::Environment() const {
  // HOME also points at the runtime folder. DISPLAY is added only when an X display was reported.
  std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + RuntimeFolder(),
                                       "WAYLAND_DISPLAY=" + m_waylandDisplay,
                                       "HOME=" + RuntimeFolder()};
  if (!m_xDisplay.empty()) environment.push_back("DISPLAY=" + m_xDisplay);
  return environment;
}

std::string HeadlessCompositor::SessionProgram(const std::string& program) const {
  // Not root: the program in the build folder is used directly.
  const std::string built = std::string(PV37_TEST_PROGRAM_DIR) + "/" + program;
  if (geteuid() != 0) return built;
  namespace fs = std::filesystem;
  const auto copy = [this](const fs::path& from) {
    // RuntimeFolder ends with "/", so appending the file name puts the copy inside it.
    const fs::path to = RuntimeFolder() + from.filename().string();
    // skip_existing makes a repeat call for the same program keep the first copy.
    fs::copy_file(from, to, fs::copy_options::skip_existing);
    (void)!chown(to.c_str(), kSessionUser, kSessionUser);
  };
  copy(built);
  std::error_code error;
  // The error-code form makes a missing stage folder end the loop quietly instead of throwing.
  for (const auto& entry : fs::directory_iterator(PV37_STAGE_DIR, error)) {
    if (entry.path().extension() == ".so") copy(entry.path());
  }
  // For example, "pv37-x11-window" becomes the runtime folder followed by "pv37-x11-window".
  return RuntimeFolder() + program;
}

std::unique_ptr<testsupport::ChildProcess> HeadlessCompositor::OpenWindow(
    const std::string& program, const std::string& name) {
  auto window = std::make_unique<testsupport::ChildProcess>(
      AsSessionUser({SessionProgram(program), name}), Environment());
  // The window program prints "mapped" once its window is up; any other line, or the end of its
  // output, counts as failure.
  if (window->ReadLine() != "mapped") {
    m_failure = program + " could not open its window";
    return nullptr;
  }
  return window;
}

HeadlessSway::HeadlessSway() {
  const std::string config = RuntimeFolder() + "config";
  // The exec'd line comes once sway listens on both sockets, and tells the displays.
  std::ofstream(config) << "xwayland enable\n"
                           "exec echo \"ready $WAYLAND_DISPLAY ${DISPLAY:-}\"\n";
  // Mode 0644 lets the session user read the config even when root wrote it.
  chmod(config.c_str(), 0644);
  m_process = std::make_unique<testsupport::ChildProcess>(
      AsSessionUser({testsupport::FindProgram("sway"), "--config", config}),
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + RuntimeFolder(), "SWAYSOCK=" + SocketPath(),
                               "HOME=" + RuntimeFolder(), "WLR_BACKENDS=headless",
                               "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                               "WAYLAND_DISPLAY=", "DISPLAY="});
  // A line such as "ready wayland-1 :0" is expected. Without an X display the third word is
  // missing and m_xDisplay stays empty.
  const auto ready = m_process->ReadLine();
  std::istringstream words(ready.value_or(""));
  std::string word;
  words >> word >> m_waylandDisplay >> m_xDisplay;
  // Only a missing "ready" word or a missing Wayland display counts as failure; a missing X
  // display does not.
  if (word != "ready" || m_waylandDisplay.empty()) m_failure = "sway did not start";
}

HeadlessWeston::HeadlessWeston() {
  // A fixed socket name, which is passed to weston through --socket.
  m_waylandDisplay = "wayland-weston";
  // weston says on its log which display its X server took.
  m_process = std::make_unique<testsupport::ChildProcess>(
      AsSessionUser({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", testsupport::FindProgram("weston"),
                     "--backend=headless-backend.so", "--socket=" + m_waylandDisplay, "--xwayland",
                     "--idle-time=0"}),
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + RuntimeFolder(), "HOME=" + RuntimeFolder(),
                               "WAYLAND_DISPLAY=", "DISPLAY="});
  constexpr std::string_view kListening = "xserver listening on display ";
  // Reads lines until the Xwayland line appears; if the output ends first, the start has failed.
  while (const auto line = m_process->ReadLine()) {
    if (const size_t at = line->find(kListening); at != std::string::npos) {
      // Takes the rest of the line after the phrase as the display, for example ":1".
      m_xDisplay = line->substr(at + kListening.size());
      return;
    }
  }
  m_failure = "weston did not start with Xwayland";
}

}  // namespace foreground_test
