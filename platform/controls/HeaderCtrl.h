#pragma once

#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// One column heading.
struct HeaderItem {
  std::u16string text;
  int width = 100;
  int format = LVCFMT_LEFT;  // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
};

// How a heading looks when drawn.
struct HeaderItemState {
  bool pressed = false;  // the mouse went down on it and is still over it
  bool hot = false;      // the mouse is over it
};

// The row of column headings above a report list. A click on a heading sends HDN_ITEMCLICK;
// dragging the divider at a heading's right edge resizes it (HDN_BEGINTRACK, HDN_TRACK,
// HDN_ENDTRACK, then HDN_ITEMCHANGED) and a double click on it sends HDN_DIVIDERDBLCLICK,
// all as WM_NOTIFY to the parent. Over a divider and while dragging it the mouse shows the
// left-right resize cursor. The headings scroll sideways with the list under them. Derived
// headers draw the headings with DrawItem.
class HeaderCtrl : public Control {
 public:
  static constexpr int kDividerGrip = 5;  // pixels either side of a divider that grab it
  static constexpr int kMinimumWidth = 8;

  ~HeaderCtrl() override { Destroy(); }

  // The index it got; an index past the end appends.
  int InsertItem(int index, const HeaderItem& item);
  bool DeleteItem(int index);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  const HeaderItem* GetItem(int index) const;
  bool SetItem(int index, const HeaderItem& item);
  bool SetItemWidth(int index, int width);
  // The heading's rectangle in the client area, scroll applied.
  Rect GetItemRect(int index) const;
  int TotalWidth() const;
  void SetScrollOffset(int x);
  int ScrollOffset() const { return m_scroll; }
  // The heading under a point, or -1; `onDivider` tells whether the point grabs its
  // right edge.
  int HitTest(Point point, bool* onDivider = nullptr) const;
  bool IsTracking() const { return m_tracking >= 0; }
  // The headings' text: the control's font, a little bolder.
  Font HeadingFont() const;

 protected:
  virtual void DrawItem(DeviceContext& dc, int index, const Rect& rect,
                        const HeaderItemState& state);
  // The strip right of the last heading.
  virtual void DrawBackground(DeviceContext& dc, const Rect& rect);

  void OnPaint() override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;
  void OnCaptureChanged(WindowHandle newCapture) override;

 private:
  LParam Notify(int code, int item, int width);
  void EndTracking(bool notify);

  std::vector<HeaderItem> m_items;
  int m_scroll = 0;
  int m_hot = -1;
  int m_pressed = -1;
  bool m_pressedInside = false;
  int m_tracking = -1;  // the column being resized
  int m_trackGrab = 0;  // the mouse's distance from the divider when grabbed
};

}  // namespace platform
