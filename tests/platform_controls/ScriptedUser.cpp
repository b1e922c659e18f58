/*
 * Runs a list of test steps one per timer tick from a hidden window, so a test can act as the user
 * while a modal dialog pumps the message loop. It also provides helpers that find controls of the
 * active window and inject clicks and key presses through the headless display's input router. The
 * constructor starts the timer. Each tick runs the step at m_next, and the tick after the last
 * step stops the timer.
 */
#include "ScriptedUser.h"

#include <gtest/gtest.h>

#include "platform/InputFocus.h"

namespace platform::test {
namespace {

constexpr std::uint64_t kStepTimer = 1;

InputRouter& Input() { return Display::Open(DisplayKind::kHeadless).Input(); }

}  // namespace

ScriptedUser::ScriptedUser(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {
  // A timer period of 1 lets each step run as soon as the queue reaches the timer. A failed create
  // or timer start is recorded as a test failure rather than thrown, so the constructor still
  // returns.
  if (!Create(u"", Rect{}) || !StartTimer(Handle(), kStepTimer, 1))
    ADD_FAILURE() << "the scripted user could not start";
}

ScriptedUser::~ScriptedUser() { Destroy(); }

void ScriptedUser::OnTimer(std::uint64_t id) {
  if (id != kStepTimer) return;
  // The tick after the last step stops the timer instead of indexing past the end of m_steps.
  if (Finished()) {
    StopTimer(Handle(), kStepTimer);
    return;
  }
  // m_next advances before the step runs, so Finished() is already true while the last step
  // executes.
  m_steps[m_next++]();
}

WindowHandle OpenDialog() { return ActiveWindow(); }

Control* DialogControl(std::uint32_t id) {
  // Only direct children of the active window are searched, and the first child with a matching id
  // wins.
  for (const WindowHandle child : WindowTree::Instance().ChildrenOf(OpenDialog())) {
    auto* control = dynamic_cast<Control*>(WindowFromHandle(child));
    if (control != nullptr && control->ControlId() == id) return control;
  }
  return nullptr;
}

void ClickAt(WindowHandle window, Point inWindow, int clicks) {
  WindowTree& tree = WindowTree::Instance();
  const WindowHandle top = tree.TopLevelOf(window);
  // Input is delivered to the top-level window, so the point moves into its coordinates. For
  // example, (5, 5) in a child whose origin is (20, 30) becomes (25, 35).
  const Point at = inWindow + tree.OriginInTopLevel(window);
  for (int i = 0; i < clicks; ++i) {
    Input().MouseButtonEvent(top, at, MouseButton::kLeft, true);
    Input().MouseButtonEvent(top, at, MouseButton::kLeft, false);
  }
}

void PressKey(std::uint8_t usage) {
  Input().Key(usage, true, false);
  Input().Key(usage, false, false);
}

}  // namespace platform::test
