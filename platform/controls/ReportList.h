#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/HeaderCtrl.h"
#include "platform/controls/ScrollAxis.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// What a report list hands its item drawing.
struct ReportItemDraw {
  int item = -1;
  std::uint32_t state = 0;  // LVIS_SELECTED, LVIS_FOCUSED
  bool hot = false;         // under the mouse
  bool active = false;      // the list has the focus
  Rect rect;                // the whole row, scroll applied
  ColorRef text = 0;
  ColorRef background = 0;
};

// A list of rows under a header of columns (text, width, alignment), each row with a text
// per column and a number of the caller's. Rows are selected with the mouse (Ctrl toggles
// and Shift extends without LVS_SINGLESEL) and the keyboard; the list scrolls both ways
// with its own scroll bars and the wheel, the header following sideways. It reports with
// WM_NOTIFY: LVN_ITEMCHANGED for each row whose state changed, NM_CLICK, NM_DBLCLK and
// NM_RCLICK with the row and column under the mouse, LVN_COLUMNCLICK for a click on a
// heading; the header's own HDN_* notifications are passed on. A double click on a divider
// fits the column to its texts. Each row is drawn by
// DrawItem, whose default lets the parent choose colours or draw the row through
// NM_CUSTOMDRAW.
class ReportList : public Control {
 public:
  static constexpr std::uint32_t kHeaderId = 0;
  static constexpr std::uint32_t kVerticalBarId = 1;
  static constexpr std::uint32_t kHorizontalBarId = 2;
  static constexpr int kScrollBarWidth = 12;

  ~ReportList() override { Destroy(); }

  HeaderCtrl& Header() { return *m_header; }
  int InsertColumn(int index, std::u16string_view text, int width, int format = LVCFMT_LEFT);
  bool DeleteColumn(int index);
  int GetColumnCount() const;
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  // Widens or narrows the column to its widest text, heading included (what a double click
  // on the divider does).
  bool FitColumnWidth(int column);

  // The index the row got (an index past the end appends), with its first column's text.
  int InsertItem(int index, std::u16string_view text, std::uint64_t data = 0);
  bool DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  bool SetItemText(int item, int subItem, std::u16string_view text);
  std::u16string GetItemText(int item, int subItem) const;
  bool SetItemData(int item, std::uint64_t data);
  std::uint64_t GetItemData(int item) const;

  // LVIS_SELECTED and LVIS_FOCUSED bits; setting sends LVN_ITEMCHANGED when they change.
  std::uint32_t GetItemState(int item, std::uint32_t mask) const;
  bool SetItemState(int item, std::uint32_t state, std::uint32_t mask);
  int GetSelectedCount() const;
  // The first selected row after `after` (-1: from the top), or -1.
  int GetNextSelected(int after) const;
  bool IsSingleSelection() const { return (ControlStyle() & LVS_SINGLESEL) != 0; }

  int GetRowHeight() const { return m_rowHeight; }
  void SetRowHeight(int height);
  // Row and column under a point of the client area; -1 for each where there is none.
  int HitTest(Point point, int* subItem = nullptr) const;
  Rect GetItemRect(int item) const;
  Rect GetSubItemRect(int item, int subItem) const;
  // The area the rows are drawn in, below the header and beside the scroll bars.
  Rect ItemArea() const;
  void EnsureVisible(int item);
  int ScrollY() const { return m_vertical.Offset(); }
  int ScrollX() const { return m_horizontal.Offset(); }
  void ScrollTo(int x, int y);

 protected:
  // The header and the scroll bars the list makes for itself when created; derived lists
  // return their own kinds (a header that draws itself, skinned bars).
  virtual std::unique_ptr<HeaderCtrl> MakeHeader() { return std::make_unique<HeaderCtrl>(); }
  virtual std::unique_ptr<ScrollBar> MakeScrollBar(bool /*vertical*/) {
    return std::make_unique<ScrollBar>();
  }
  // Draws one row. The default sends NM_CUSTOMDRAW to the parent and, unless it answers
  // CDRF_SKIPDEFAULT, draws the row's background and each column with DrawSubItem.
  virtual void DrawItem(DeviceContext& dc, const ReportItemDraw& item);
  virtual void DrawSubItem(DeviceContext& dc, const ReportItemDraw& item, int subItem,
                           const Rect& rect);
  void DrawStandardRow(DeviceContext& dc, const ReportItemDraw& item);

  bool OnCreate() override;
  void OnPaint() override;
  void OnSize(std::uint32_t type, int width, int height) override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnRButtonDown(Point point, std::uint32_t keyState) override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnMouseWheel(int delta, Point screen, std::uint32_t keyState) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnSetFocus(WindowHandle previous) override;
  void OnKillFocus(WindowHandle next) override;
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override;

 private:
  struct Row {
    std::vector<std::u16string> texts;
    std::uint64_t data = 0;
    std::uint32_t state = 0;
  };
  void Layout();
  LParam NotifyItem(int code, int item, int subItem, Point point, std::uint32_t newState = 0,
                    std::uint32_t oldState = 0);
  // Selects only `item` (and focuses it), or the range from the anchor with `extend`.
  void SelectByUser(int item, bool extend, bool toggle);
  int FocusedItem() const;
  // The header follows the sideways offset; the rows are drawn again.
  void Scrolled();
  LParam OnHeaderNotify(const NotifyHeader& header, LParam lParam);

  std::unique_ptr<HeaderCtrl> m_header;
  ScrollAxis m_vertical, m_horizontal;
  std::vector<Row> m_rows;
  int m_rowHeight = 28;
  int m_headerHeight = 30;
  int m_hot = -1;
  int m_anchor = -1;
};

}  // namespace platform
