#pragma once

#include <cstdint>

#include "controls/ScrollBarLayout.h"
#include "controls/ScrollBarSkin.h"
#include "platform/Window.h"

namespace controls {

// A scroll bar drawn from one skin bitmap (see ScrollBarSkin). It tells its parent what the
// user does with WM_VSCROLL or WM_HSCROLL, sent with the scroll code in the low word, the
// position in the high word for the thumb codes, and its own handle; the parent moves the
// position with SetScrollInfo. Holding an arrow or a page area repeats its code, first
// after 500 ms, then every 100 ms.
class CSkinScrollBar : public platform::Window {
 public:
  static constexpr std::uint32_t kFirstRepeatMs = 500;
  static constexpr std::uint32_t kRepeatMs = 100;

  ~CSkinScrollBar() override { Destroy(); }

  bool Create(platform::WindowHandle parent, std::uint32_t id, const platform::Rect& rect,
              bool vertical, std::uint32_t style = platform::WS_VISIBLE);

  // Takes the skin and makes the bar as thick as its cells are wide.
  void SetBitmap(const platform::Bitmap& skin);
  void SetScrollInfo(const ScrollState& state, bool redraw = true);
  const ScrollState& GetScrollInfo() const { return m_state; }
  void SetScrollPos(int position, bool redraw = true);
  int GetScrollPos() const { return m_state.position; }

  bool IsVertical() const { return m_vertical; }
  std::uint32_t Id() const { return m_id; }
  // Where the parts lie now (while the thumb is dragged, at the dragged position).
  ScrollBarLayout Layout() const;
  ScrollBarPart HotPart() const { return m_hot; }
  ScrollBarPart PressedPart() const { return m_pressed; }

 protected:
  void OnPaint() override;
  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnCaptureChanged(platform::WindowHandle newCapture) override;
  void OnTimer(std::uint64_t id) override;
  void OnEnable(bool enabled) override;

 private:
  int Along(platform::Point point) const { return m_vertical ? point.y : point.x; }
  int Length() const;
  void Send(std::uint32_t code, int position = 0);
  void SendPartCode();
  void SetHot(ScrollBarPart part);
  void EndPress();

  std::uint32_t m_id = 0;
  bool m_vertical = true;
  ScrollBarSkin m_skin;
  ScrollState m_state;
  ScrollBarPart m_hot = ScrollBarPart::kNone;
  ScrollBarPart m_pressed = ScrollBarPart::kNone;
  bool m_dragging = false;
  int m_dragOrigin = 0;         // where along the bar the thumb was grabbed
  int m_dragStartPosition = 0;  // the position then
  int m_trackPosition = 0;      // the position the dragged thumb shows
  platform::Point m_mouse;
};

}  // namespace controls
