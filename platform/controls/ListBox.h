#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/ScrollAxis.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// A single-selection list of text items, each with a number of the caller's (item data).
// A click or the arrow keys select an item and, with LBS_NOTIFY, send LBN_SELCHANGE; a
// double click sends LBN_DBLCLK. Typing the start of an item's text selects it (the same
// letter again goes on to the next item that starts with it). It scrolls by pixels with the wheel
// and its own vertical scroll bar, shown when the items do not fit. With LBS_OWNERDRAWFIXED or
// LBS_OWNERDRAWVARIABLE the items are drawn by DrawItem, which derived lists override;
// with LBS_OWNERDRAWVARIABLE each item's height comes from MeasureItem.
class ListBox : public Control {
 public:
  static constexpr std::uint32_t kScrollBarId = 1;
  static constexpr int kScrollBarWidth = 12;
  // Letters typed closer together than this make one search text.
  static constexpr std::uint64_t kTypeAheadMs = 1000;

  ~ListBox() override { Destroy(); }

  // The index the item got, or LB_ERR for an index past the end (-1 appends).
  int AddString(std::u16string_view text, std::uint64_t data = 0);
  int InsertString(int index, std::u16string_view text, std::uint64_t data = 0);
  // The number of items left, or LB_ERR when there is no such item.
  int DeleteString(int index);
  void ResetContent();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  std::u16string GetText(int index) const;
  std::uint64_t GetItemData(int index) const;
  bool SetItemData(int index, std::uint64_t data);

  // The selected item or LB_ERR. Setting it scrolls it into view and sends nothing;
  // -1 clears the selection.
  int GetCurSel() const { return m_selected; }
  int SetCurSel(int index);

  int GetItemHeight(int index) const;
  // The height of one item (LBS_OWNERDRAWVARIABLE) or of all of them.
  bool SetItemHeight(int index, int height);
  // The item under a point of the client area, or LB_ERR.
  int ItemFromPoint(Point point) const;
  // The item's rectangle in the client area (outside it when scrolled away).
  Rect GetItemRect(int index) const;
  int GetTopIndex() const;
  void SetTopIndex(int index);
  int ScrollOffset() const { return m_vertical.Offset(); }
  bool IsScrollBarShown() const;

 protected:
  // The scroll bar the list makes for itself when created; derived lists may return a
  // skinned one.
  virtual std::unique_ptr<ScrollBar> MakeScrollBar() { return std::make_unique<ScrollBar>(); }
  // The height of a new item of an LBS_OWNERDRAWVARIABLE list; the fixed height otherwise.
  virtual int MeasureItem(int index);
  // Draws an owner-drawn item; the default hands it to the parent as WM_DRAWITEM and
  // draws the ordinary item when the parent does not answer.
  virtual void DrawItem(DeviceContext& dc, const DrawItemInfo& item);
  void DrawStandardItem(DeviceContext& dc, const DrawItemInfo& item);
  // The area the items are drawn in: the client area less the scroll bar when shown.
  Rect ItemArea() const;
  bool IsOwnerDrawn() const;

  bool OnCreate() override;
  void OnPaint() override;
  void OnSize(std::uint32_t type, int width, int height) override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnMouseWheel(int delta, Point screen, std::uint32_t keyState) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnChar(char32_t character, std::uint32_t keyFlags) override;
  void OnSetFocus(WindowHandle previous) override;
  void OnKillFocus(WindowHandle next) override;
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override;

 private:
  struct Item {
    std::u16string text;
    std::uint64_t data = 0;
    int height = 0;
  };
  int ContentHeight() const;
  int ItemTop(int index) const;
  void ScrollTo(int offset);
  void EnsureVisible(int index);
  void UpdateScrollBar();
  // Selects as the user did: scrolls it into view and notifies on a change.
  void SelectByUser(int index);

  std::vector<Item> m_items;
  int m_fixedHeight = 24;
  int m_selected = LB_ERR;
  int m_hot = LB_ERR;
  bool m_tracking = false;
  std::u16string m_typed;
  std::uint64_t m_typedAt = 0;
  ScrollAxis m_vertical;
};

}  // namespace platform
