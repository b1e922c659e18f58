// pv37-virtual-keyboard: an emulated keyboard that programs using the HID library reach while
// it runs (with PV37_HID_BACKEND=virtual), and the command line that drives it.
#include <signal.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/hid/VirtualKeyboard.h"
#include "platform/hid/VirtualLink.h"
#include "tools/virtual-keyboard/KeyboardCommand.h"
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

namespace {

// Set only while Run serves, so a signal before the server listens or after it finishes does
// nothing through it.
virtual_keyboard::VirtualKeyboardServer* g_server = nullptr;

void StopOnSignal(int) {
  if (g_server) g_server->Stop();
}

void PrintUsage() {
  std::fputs(
      "usage: pv37-virtual-keyboard run [--unplugged]   start the keyboard (plugged unless told)\n"
      "       pv37-virtual-keyboard <command> [args]    drive the running keyboard:\n",
      stderr);
  std::fputs(virtual_keyboard::CommandHelp().c_str(), stderr);
}

// The keyboard is plugged before the server attaches, so no plug event goes out. Backends learn
// its interfaces when they say hello.
int Run(bool plugged, const std::string& path) {
  tarnwick::VirtualKeyboard keyboard;
  if (plugged) keyboard.Plug();
  virtual_keyboard::VirtualKeyboardServer server(keyboard);
  std::string error;
  if (!server.Listen(path, error)) {
    std::fprintf(stderr, "pv37-virtual-keyboard: %s\n", error.c_str());
    return 1;
  }
  // The handlers are installed only after Listen succeeds. Until then SIGINT and SIGTERM end the
  // program by their default action.
  g_server = &server;
  // With no flags, a signal interrupts the server's poll with EINTR. The loop retries and then
  // sees the stop request.
  struct sigaction action {};
  action.sa_handler = StopOnSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::printf("virtual keyboard %s, listening on %s\n", plugged ? "plugged in" : "unplugged",
              path.c_str());
  // Flushed so a reader on a pipe sees the listening line before the server starts waiting.
  std::fflush(stdout);
  server.Run();
  g_server = nullptr;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return 2;
  }
  const std::string path = tarnwick::VirtualKeyboardSocketPath();
  if (path.empty()) {
    std::fputs("pv37-virtual-keyboard: the runtime folder cannot be used\n", stderr);
    return 1;
  }
  const std::string first = argv[1];
  if (first == "run") {
    // Only "run" or "run --unplugged" is accepted; any other form prints usage and exits 2.
    if (argc > 3 || (argc == 3 && std::string(argv[2]) != "--unplugged")) {
      PrintUsage();
      return 2;
    }
    return Run(argc == 2, path);
  }
  if (first == "help" || first == "--help") {
    PrintUsage();
    return 0;
  }
  std::string commandLine;
  // The arguments are joined with single spaces, so "foo", "1" and "2" are sent as "foo 1 2"; any
  // quoting is lost.
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  // The answer is printed as it arrives, so a long log starts at once and is never held whole.
  const virtual_keyboard::ControlAnswer answer = virtual_keyboard::SendVirtualKeyboardCommand(
      path, commandLine, [](std::string_view part, bool failure) {
        std::fwrite(part.data(), 1, part.size(), failure ? stderr : stdout);
      });
  // The exit status is 1 when there is no server, the answer is cut off or the command fails, and
  // 0 when the command succeeds.
  if (!answer.reached) {
    std::fputs("pv37-virtual-keyboard: no virtual keyboard is running (start one with 'run')\n",
               stderr);
    return 1;
  }
  if (!answer.complete) {
    std::fputs("pv37-virtual-keyboard: the virtual keyboard stopped answering\n", stderr);
    return 1;
  }
  return answer.ok ? 0 : 1;
}
