#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Window.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Font.h"

namespace platform {

// What every standard control shares: its id, its text and font, and the way it talks to its
// parent. The control's text is its own, not the window title, so typing never republishes
// the window table that other processes read.
class Control : public Window {
 public:
  // Creates the control as a child of `parent`. `style` holds window styles (WS_VISIBLE,
  // WS_DISABLED, WS_TABSTOP) and, in its low word, the control's own (BS_*, ES_*, ...).
  bool Create(WindowHandle parent, std::uint32_t id, const Rect& rect, std::uint32_t style,
              std::u16string_view text = {});

  std::uint32_t ControlId() const { return m_id; }
  std::uint32_t ControlStyle() const { return Style() & 0xFFFF; }
  bool HasFocus() const;

  const std::u16string& Text() const { return m_text; }
  virtual void SetText(std::u16string_view text);
  const Font& GetFont() const { return m_font; }
  void SetFont(const Font& font);

 protected:
  // WM_COMMAND to the parent: (id, code) and this control's handle.
  void NotifyParent(std::uint32_t code);
  // WM_NOTIFY to the parent; fills in the header and returns the parent's answer.
  LParam NotifyParent(NotifyHeader& header, int code);
  // Asks the parent for colours with a WM_CTLCOLOR* message, starting from the defaults.
  ControlColors QueryParentColors(std::uint32_t message, ControlColors defaults) const;
  // MK_SHIFT and MK_CONTROL as the input that is being handled left them.
  static std::uint32_t ModifierKeys();
  // Changes the text without redrawing; for controls that notify about their own changes.
  std::u16string& MutableText() { return m_text; }

  void OnEnable(bool enabled) override;

 private:
  std::uint32_t m_id = 0;
  std::u16string m_text;
  Font m_font;
};

}  // namespace platform
