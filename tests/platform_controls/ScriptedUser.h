#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Window.h"
#include "platform/controls/Control.h"
#include "platform/display/Display.h"

namespace platform::test {

// Plays a user while a modal dialog runs its own loop: each step runs once the queue has
// handled what the step before caused (a timer is fetched only after the posted messages
// and the input before it).
class ScriptedUser final : public Window {
 public:
  explicit ScriptedUser(std::vector<std::function<void()>> steps);
  ~ScriptedUser() override;
  bool Finished() const { return m_next == m_steps.size(); }

 protected:
  void OnTimer(std::uint64_t id) override;

 private:
  std::vector<std::function<void()>> m_steps;
  std::size_t m_next = 0;
};

// The dialog that is open now (the active window) and its control with an id.
WindowHandle OpenDialog();
Control* DialogControl(std::uint32_t id);
template <class T>
T* DialogControlAs(std::uint32_t id) {
  return dynamic_cast<T*>(DialogControl(id));
}

// A click (or two quick ones) at a point of a window, as the mouse would make it.
void ClickAt(WindowHandle window, Point inWindow, int clicks = 1);
// A key press and release by its USB usage.
void PressKey(std::uint8_t usage);

inline constexpr std::uint8_t kUsageEnter = 0x28;
inline constexpr std::uint8_t kUsageEscape = 0x29;
inline constexpr std::uint8_t kUsageBackspace = 0x2A;
inline constexpr std::uint8_t kUsageTab = 0x2B;
inline constexpr std::uint8_t kUsageSpace = 0x2C;
inline constexpr std::uint8_t kUsageLeftShift = 0xE1;

}  // namespace platform::test
