/*
 * Shows a modal OK message box captioned with the title of the owner's top-level window. When a
 * replacement handler is installed, that handler receives the owner and the text instead.
 */
#include "controls/MessageBox.h"

#include <string>
#include <utility>

#include "platform/controls/MessageBox.h"
#include "protocol/WindowTitles.h"

namespace controls {
namespace {

MessageBoxHandler& Handler() {
  // The handler is a function-local static, so it exists on first use whatever order static setup
  // runs in.
  static MessageBoxHandler handler;
  return handler;
}

std::u16string CaptionFor(platform::WindowHandle owner) {
  platform::WindowTree& tree = platform::WindowTree::Instance();
  const std::optional<platform::WindowState> top = tree.Get(tree.TopLevelOf(owner));
  // An unknown or untitled top-level window gets the host window title instead.
  if (top && !top->title.empty()) return top->title;
  return std::u16string(protocol::kHostWindowTitle);
}

}  // namespace

void ShowMessageBox(platform::WindowHandle owner, std::u16string_view text) {
  if (Handler()) {
    Handler()(owner, text);
    return;
  }
  platform::MessageBox(owner, text, CaptionFor(owner), platform::MB_OK);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace controls
