#pragma once

#include "platform/display/DisplayBackend.h"

namespace platform {

// No screen: the composed frames stay in the display's framebuffers (tests save them as
// PNG files), input comes from the InputRouter's calls, the clipboard is a string.
class HeadlessBackend final : public DisplayBackend {
 public:
  static constexpr Size kScreenSize{1920, 1080};

  void Sync(WindowHandle, const WindowState&) override {}
  void Forget(WindowHandle) override {}
  void Present(WindowHandle, const Bitmap&, const Region&) override {}
  void ShowCursor(Cursor cursor) override { m_cursor = cursor; }
  void SetTextInputArea(WindowHandle, const Rect& area) override { m_textInputArea = area; }
  Size ScreenSize() const override { return kScreenSize; }
  std::u16string ClipboardText() const override { return m_clipboard; }
  void SetClipboardText(std::u16string_view text) override { m_clipboard = text; }

  Cursor ShownCursor() const { return m_cursor; }
  Rect TextInputArea() const { return m_textInputArea; }

 private:
  Cursor m_cursor = Cursor::kArrow;
  Rect m_textInputArea;
  std::u16string m_clipboard;
};

}  // namespace platform
