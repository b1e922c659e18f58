#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program that owns the focused window, as the game auto-switch compares it.
struct ForegroundProgram {
  int pid = 0;  // 0 where the desktop names the program without a process
  // File name and extension matched against the link tables ("foo.exe"); for a program run
  // by Wine or Proton, the Windows executable named in its command line.
  std::u16string matchName;
};

// One way of learning the foreground program on one kind of desktop. The service asks it on
// every auto-switch tick; event-driven sources only keep their answer current in between.
// All calls come from one thread; a source never needs that thread's loop to run.
class ForegroundSource {
 public:
  virtual ~ForegroundSource() = default;

  // Starts or stops following the desktop. While stopped a source holds no subscription and
  // causes no wake-ups; the service stops it while the keyboard is absent.
  virtual void Follow(bool on) = 0;

  // The program in front now; nothing when no window has the focus or the desktop cannot say.
  virtual std::optional<ForegroundProgram> Current() = 0;

  // Short name of the mechanism ("x11", "sway", ...) for the debug output and the companion.
  virtual std::string_view Name() const = 0;

  // Why this desktop cannot name the foreground program, or which of its windows stay unseen
  // and what the user can do about it; empty when every window is seen. Added after the
  // first three so that sources written against them keep compiling.
  virtual std::string Limitations() const { return {}; }
};

}  // namespace platform
