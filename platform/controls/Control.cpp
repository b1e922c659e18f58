/*
 * Base for the standard controls. Create records the id, the text and the theme font before it
 * makes the child window with an empty title. The notify and colour helpers send their messages
 * synchronously to the parent window.
 */
#include "platform/controls/Control.h"

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/Display.h"

namespace platform {

bool Control::Create(WindowHandle parent, std::uint32_t id, const Rect& rect, std::uint32_t style,
                     std::u16string_view text) {
  if (parent == 0) return false;
  m_id = id;
  m_text = text;
  m_font = theme::ControlFont();
  return Window::Create(u"", rect, parent, 0, style);
}

// The handle check keeps a control that has no window from matching a focus value of 0.
bool Control::HasFocus() const { return Handle() != 0 && FocusWindow() == Handle(); }

void Control::SetText(std::u16string_view text) {
  // Unchanged text skips the repaint.
  if (m_text == text) return;
  m_text = text;
  Invalidate();
}

void Control::SetFont(const Font& font) {
  m_font = font;
  Invalidate();
}

void Control::NotifyParent(std::uint32_t code) {
  SendToWindow(Parent(), WM_COMMAND, PackWords(m_id, code), static_cast<LParam>(Handle()));
}

LParam Control::NotifyParent(NotifyHeader& header, int code) {
  header.from = Handle();
  header.idFrom = m_id;
  header.code = code;
  return SendToWindow(Parent(), WM_NOTIFY, m_id, reinterpret_cast<LParam>(&header));
}

ControlColors Control::QueryParentColors(std::uint32_t message, ControlColors defaults) const {
  ControlColors asked = defaults;
  const LParam answer = SendToWindow(Parent(), message, reinterpret_cast<WParam>(&asked),
                                     static_cast<LParam>(Handle()));
  // If the parent answers 0, the defaults are returned even when the parent wrote into the record.
  return answer != 0 ? asked : defaults;
}

std::uint32_t Control::ModifierKeys() {
  Display* display = Display::Current();
  // Without a current display, no modifier counts as held. The mask drops every other key-state
  // bit.
  if (display == nullptr) return 0;
  return display->Input().KeyState() & (MK_SHIFT | MK_CONTROL);
}

void Control::OnEnable(bool) { Invalidate(); }

}  // namespace platform
