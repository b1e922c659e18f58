#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foreground/DesktopEntries.h"
#include "platform/foreground/HyprlandIpc.h"
#include "platform/foreground/ProcessProgram.h"
#include "platform/foreground/SwayIpc.h"

// What desktops and other programs hand the foreground sources: sway's IPC stream, Hyprland's
// replies and event lines, desktop files and process command lines. The first byte picks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      std::string stream(bytes);
      platform::sway::Message message;
      while (platform::sway::TakeMessage(stream, message) == platform::sway::Framing::kMessage) {
        platform::sway::ParseWindowEvent(message.payload);
        platform::sway::FocusedWindowInTree(message.payload);
      }
      platform::sway::FocusedWindowInTree(bytes);
      break;
    }
    case 1:
      platform::hyprland::ParseActiveWindow(bytes);
      platform::hyprland::ChangesActiveWindow(bytes);
      break;
    case 2:
      if (const auto entry = platform::ParseDesktopEntry(bytes)) {
        platform::ProgramOfExec(entry->exec);
      }
      break;
    default: {
      const std::string name = platform::WindowsExecutableOf(bytes);
      if (name.find_first_of("/\\") != std::string::npos) __builtin_trap();
      break;
    }
  }
  return 0;
}
