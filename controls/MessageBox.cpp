#include "controls/MessageBox.h"

#include <string>
#include <utility>

#include "platform/InputFocus.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

namespace controls {
namespace {

constexpr platform::Size kBoxSize{320, 128};
constexpr platform::Rect kTextRect{16, 16, 304, 76};
constexpr platform::Rect kButtonRect{120, 88, 200, 114};
constexpr std::uint32_t kVirtualKeyReturn = 0x0D, kVirtualKeyEscape = 0x1B, kVirtualKeySpace = 0x20;
const platform::Font kFont{u"MS Shell Dlg", 13, 400};

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

class MessageBoxWindow final : public platform::Window {
 public:
  explicit MessageBoxWindow(std::u16string_view text) : m_text(text) {}
  ~MessageBoxWindow() override { Destroy(); }

 protected:
  void OnPaint() override {
    platform::PaintDC dc(*this);
    dc.FillRect({0, 0, kBoxSize.width, kBoxSize.height}, platform::Rgb(240, 240, 240));
    dc.FrameRect({0, 0, kBoxSize.width, kBoxSize.height}, platform::Rgb(120, 120, 120));
    dc.DrawText(m_text, kTextRect, kFont, platform::Rgb(0, 0, 0),
                platform::kTextCenter | platform::kTextVCenter | platform::kTextWordBreak);
    dc.FillRect(kButtonRect, platform::Rgb(225, 225, 225));
    dc.FrameRect(kButtonRect, platform::Rgb(0, 120, 215));
    dc.DrawText(u"OK", kButtonRect, kFont, platform::Rgb(0, 0, 0),
                platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  }
  void OnLButtonUp(platform::Point point, std::uint32_t) override {
    if (kButtonRect.Contains(point)) platform::EndModalLoop(1);
  }
  void OnKeyDown(std::uint32_t key, std::uint32_t) override {
    if (key == kVirtualKeyReturn || key == kVirtualKeyEscape || key == kVirtualKeySpace)
      platform::EndModalLoop(1);
  }
  // The title bar's close button.
  void OnClose() override { platform::EndModalLoop(1); }

 private:
  std::u16string m_text;
};

}  // namespace

void ShowMessageBox(platform::WindowHandle owner, std::u16string_view text) {
  if (Handler()) {
    Handler()(owner, text);
    return;
  }
  platform::Display::Open();
  const platform::Size screen = platform::PrimaryScreenSize();
  const int left = (screen.width - kBoxSize.width) / 2;
  const int top = (screen.height - kBoxSize.height) / 2;
  MessageBoxWindow box(text);
  if (!box.Create(u"", {left, top, left + kBoxSize.width, top + kBoxSize.height}, 0, owner,
                  platform::WS_POPUP | platform::WS_CAPTION | platform::WS_VISIBLE,
                  platform::WS_EX_TOPMOST))
    return;
  platform::SetFocus(box.Handle());
  platform::RunModalLoop(box);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace controls
