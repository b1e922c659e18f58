#pragma once

#include "platform/controls/Control.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// The range a scroll bar shows: positions run from minimum to maximum - page + 1 (to
// maximum when page is 0).
struct ScrollInfo {
  int minimum = 0;
  int maximum = 100;
  int page = 0;
  int position = 0;
  bool operator==(const ScrollInfo&) const = default;
};

// The parts of a bar, in hit-test order along it.
enum class ScrollPart { kNone, kFirstArrow, kPageBack, kThumb, kPageForward, kSecondArrow };

// Where each part lies in the bar's client area; the thumb is empty when there is no room
// for one or nothing to scroll.
struct ScrollGeometry {
  Rect firstArrow, pageBack, thumb, pageForward, secondArrow;
};

// A vertical (SBS_VERT) or horizontal (SBS_HORZ) scroll bar. It tells its parent what the
// user does with WM_VSCROLL or WM_HSCROLL: the scroll code in the low word of wParam, the
// position in the high word for SB_THUMBTRACK and SB_THUMBPOSITION, its own handle in
// lParam. A press on an arrow or beside the thumb sends its code at once and repeats it
// while held (after 500 ms, every 100 ms); every press ends with SB_ENDSCROLL. The
// parent moves the position with SetScrollPos, as the code asks; only while the thumb is
// dragged does the bar draw the thumb where the mouse has it.
class ScrollBar : public Control {
 public:
  static constexpr std::uint64_t kRepeatTimer = 1;
  static constexpr std::uint32_t kRepeatDelayMs = 500;
  static constexpr std::uint32_t kRepeatIntervalMs = 100;

  ~ScrollBar() override { Destroy(); }

  bool IsVertical() const { return (ControlStyle() & SBS_VERT) != 0; }
  // Clamps the page to the range and the position to what the page leaves.
  void SetScrollInfo(const ScrollInfo& info, bool redraw = true);
  const ScrollInfo& GetScrollInfo() const { return m_info; }
  void SetScrollRange(int minimum, int maximum, bool redraw = true);
  void SetScrollPos(int position, bool redraw = true);
  int GetScrollPos() const { return m_info.position; }
  // The largest position the page leaves.
  int MaxPosition() const;
  // Where the thumb is drawn: the dragged position while the thumb is dragged.
  int ThumbPosition() const { return m_dragging ? m_trackPosition : m_info.position; }

  // The parts for the bar's size and ThumbPosition. Derived bars with other proportions
  // override it; hit testing, dragging and painting all go through it.
  virtual ScrollGeometry Geometry() const;
  virtual ScrollPart HitTestPart(Point point) const;

  ScrollPart PressedPart() const { return m_pressed; }
  ScrollPart HotPart() const { return m_hot; }
  bool IsDragging() const { return m_dragging; }

 protected:
  // The whole picture; derived bars override it to draw from their own images.
  virtual void DrawBar(DeviceContext& dc);
  // Length of an arrow along the bar, the thickness by default.
  virtual int ArrowLength() const;
  virtual int MinimumThumbLength() const { return 16; }

  void OnPaint() override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnMouseWheel(int delta, Point screen, std::uint32_t keyState) override;
  void OnTimer(std::uint64_t id) override;
  void OnCaptureChanged(WindowHandle newCapture) override;

 private:
  static std::uint32_t CodeOf(ScrollPart part);
  void Send(std::uint32_t code, int position = 0);
  void RepeatPressedPart();
  int Along(Point point) const { return IsVertical() ? point.y : point.x; }
  void EndPress();

  ScrollInfo m_info;
  ScrollPart m_pressed = ScrollPart::kNone;
  ScrollPart m_hot = ScrollPart::kNone;
  bool m_dragging = false;
  int m_trackPosition = 0;
  int m_dragStartPosition = 0;
  int m_dragStartAlong = 0;
  Point m_lastMouse;
};

}  // namespace platform
