#pragma once

#include <cstdint>
#include <memory>

#include "platform/Message.h"
#include "platform/controls/ScrollBar.h"

namespace platform {

// One direction a list scrolls in, by pixels: the offset, kept within what the content
// leaves beyond the visible length, and the list's own bar, which follows the offset and is
// shown only while the content does not fit. The list places the bar; each call that moves
// the offset answers whether it moved, so that the list repaints.
class ScrollAxis {
 public:
  // The bar the list made and created as its child.
  void SetBar(std::unique_ptr<ScrollBar> bar) { m_bar = std::move(bar); }
  ScrollBar* Bar() const { return m_bar.get(); }
  bool IsBarShown() const { return m_bar && m_bar->IsVisible(); }
  // Whether the lParam of a WM_VSCROLL or WM_HSCROLL names this axis's bar.
  bool IsFromBar(LParam from) const;

  int Offset() const { return m_offset; }

  // New lengths of the content and of the part of it in view. Clamps the offset and gives
  // the bar its range; true when the offset moved or the bar came or went.
  bool SetExtent(int content, int visible);
  bool ScrollTo(int offset);
  // Scrolls the least that brings [top, bottom) into view.
  bool ScrollIntoView(int top, int bottom);
  // Three lines for each notch of the wheel (WHEEL_DELTA); a positive delta goes back.
  bool ScrollByWheel(int delta, int line);
  // A scroll code from the bar, the low word of its WM_VSCROLL or WM_HSCROLL.
  bool Scroll(std::uint32_t code, int line);

 private:
  ScrollInfo Range() const;

  std::unique_ptr<ScrollBar> m_bar;
  int m_offset = 0;
  int m_content = 0;
  int m_visible = 0;
};

}  // namespace platform
