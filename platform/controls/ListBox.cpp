/*
 * A single-selection list box that draws itself, keeping each item's text, data and height in
 * m_items plus one selected and one hot index. Vertical position lives in m_vertical. ItemTop
 * turns an index into a content offset and ItemFromPoint reverses it, using a multiplication for
 * fixed heights and a walk over the items under LBS_OWNERDRAWVARIABLE. Changes made through the
 * API select quietly, while mouse, keys and type-ahead go through SelectByUser, which scrolls the
 * item into view and sends LBN_SELCHANGE when LBS_NOTIFY is set. Owner-drawn items are offered to
 * the parent as WM_DRAWITEM.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>
#include <optional>

#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/ListSelection.h"
#include "platform/display/PaintDC.h"

namespace platform {
namespace {

char16_t FoldCase(char16_t unit) {
  // Folds ASCII letters only, so type-ahead matches "a" with "A" but not accented letters of
  // another case.
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
  return true;
}

}  // namespace

bool ListBox::OnCreate() {
  m_vertical.SetBar(MakeScrollBar());
  const Rect all = ClientRect();
  if (!m_vertical.Bar()->Create(Handle(), kScrollBarId,
                                Rect{all.right - kScrollBarWidth, 0, all.right, all.bottom},
                                SBS_VERT))
    return false;
  UpdateScrollBar();
  return true;
}

bool ListBox::IsOwnerDrawn() const {
  return (ControlStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Under LBS_OWNERDRAWVARIABLE each inserted item takes this value as its height, raised to at
// least 1.
int ListBox::MeasureItem(int) { return m_fixedHeight; }

int ListBox::AddString(std::u16string_view text, std::uint64_t data) {
  return InsertString(-1, text, data);
}

int ListBox::InsertString(int index, std::u16string_view text, std::uint64_t data) {
  // -1 appends; any other index outside 0 to the count fails with LB_ERR.
  if (index < -1 || index > GetCount()) return LB_ERR;
  if (index == -1) index = GetCount();
  m_items.insert(m_items.begin() + index, Item{std::u16string(text), data, m_fixedHeight});
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) != 0)
    m_items[static_cast<std::size_t>(index)].height = std::max(1, MeasureItem(index));
  m_selected = IndexAfterInsert(m_selected, index);
  // A hot index at or after the insertion point now names a different item, so it is cleared until
  // the mouse moves again.
  if (m_hot >= index) m_hot = LB_ERR;
  UpdateScrollBar();
  Invalidate();
  return index;
}

int ListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  m_items.erase(m_items.begin() + index);
  m_selected = IndexAfterErase(m_selected, index);
  m_hot = LB_ERR;
  UpdateScrollBar();
  Invalidate();
  // Returns the number of items left, not an index.
  return GetCount();
}

void ListBox::ResetContent() {
  m_items.clear();
  m_selected = m_hot = LB_ERR;
  m_vertical.ScrollTo(0);
  UpdateScrollBar();
  Invalidate();
}

std::u16string ListBox::GetText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return m_items[static_cast<std::size_t>(index)].text;
}

std::uint64_t ListBox::GetItemData(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  return m_items[static_cast<std::size_t>(index)].data;
}

bool ListBox::SetItemData(int index, std::uint64_t data) {
  if (index < 0 || index >= GetCount()) return false;
  m_items[static_cast<std::size_t>(index)].data = data;
  return true;
}

int ListBox::SetCurSel(int index) {
  // -1 clears the selection. SetCurSel sends no LBN_SELCHANGE.
  if (index < -1 || index >= GetCount()) return LB_ERR;
  if (index != m_selected) {
    m_selected = index;
    Invalidate();
  }
  if (index >= 0) EnsureVisible(index);
  return index;
}

int ListBox::GetItemHeight(int index) const {
  // Without LBS_OWNERDRAWVARIABLE, and for an index out of range, the fixed height is returned.
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) == 0 || index < 0 || index >= GetCount())
    return m_fixedHeight;
  return m_items[static_cast<std::size_t>(index)].height;
}

bool ListBox::SetItemHeight(int index, int height) {
  if (height < 1) return false;
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) != 0) {
    if (index < 0 || index >= GetCount()) return false;
    m_items[static_cast<std::size_t>(index)].height = height;
  } else {
    // Without variable heights the index is ignored: the height changes for every item, including
    // the stored per-item values.
    m_fixedHeight = height;
    for (Item& item : m_items) item.height = height;
  }
  UpdateScrollBar();
  Invalidate();
  return true;
}

int ListBox::ItemTop(int index) const {
  // The index is clamped, so ItemTop(GetCount()) gives the total content height: three fixed rows
  // of 16 give 48.
  index = std::clamp(index, 0, GetCount());
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) == 0) return index * m_fixedHeight;
  int top = 0;
  for (int i = 0; i < index && i < GetCount(); ++i) top += GetItemHeight(i);
  return top;
}

int ListBox::ContentHeight() const { return ItemTop(GetCount()); }

Rect ListBox::GetItemRect(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  const Rect area = ItemArea();
  const int top = area.top + ItemTop(index) - ScrollOffset();
  return Rect{area.left, top, area.right, top + GetItemHeight(index)};
}

int ListBox::ItemFromPoint(Point point) const {
  const Rect area = ItemArea();
  if (!area.Contains(point)) return LB_ERR;
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) == 0) {
    // With fixed rows of 16 and a scroll of 40, a point 10 pixels below the area's top sits at
    // content 50, which is item 3.
    const int index = (point.y - area.top + ScrollOffset()) / m_fixedHeight;
    return index < GetCount() ? index : LB_ERR;
  }
  int top = area.top - ScrollOffset();
  for (int i = 0; i < GetCount(); ++i) {
    const int bottom = top + GetItemHeight(i);
    if (point.y >= top && point.y < bottom) return i;
    top = bottom;
  }
  return LB_ERR;
}

int ListBox::GetTopIndex() const {
  // The item at the item area's top-left corner, or 0 when the list is empty or that corner lies
  // below the last item.
  const int found = ItemFromPoint(Point{ItemArea().left, ItemArea().top});
  return found == LB_ERR ? 0 : found;
}

void ListBox::SetTopIndex(int index) {
  if (index < 0 || index >= GetCount()) return;
  ScrollTo(ItemTop(index));
}

Rect ListBox::ItemArea() const {
  Rect area = ClientRect();
  area = Rect{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
  // The scroll bar's width is taken out only while the bar is shown, and the area never gets a
  // negative width.
  if (IsScrollBarShown()) area.right = std::max(area.left, area.right - kScrollBarWidth);
  return area;
}

bool ListBox::IsScrollBarShown() const { return m_vertical.IsBarShown(); }

void ListBox::UpdateScrollBar() {
  const Rect all = ClientRect();
  if (ScrollBar* bar = m_vertical.Bar(); bar != nullptr && bar->Handle() != 0)
    bar->SetWindowRect(
        Rect{all.right - 1 - kScrollBarWidth, 1, all.right - 1, std::max(1, all.bottom - 1)});
  // The viewport is the client height less the 1-pixel border at the top and at the bottom.
  if (m_vertical.SetExtent(ContentHeight(), std::max(0, all.Height() - 2))) Invalidate();
}

void ListBox::ScrollTo(int offset) {
  if (m_vertical.ScrollTo(offset)) Invalidate();
}

void ListBox::EnsureVisible(int index) {
  const int top = ItemTop(index);
  if (m_vertical.ScrollIntoView(top, top + GetItemHeight(index))) Invalidate();
}

void ListBox::SelectByUser(int index) {
  if (index < 0 || index >= GetCount()) return;
  EnsureVisible(index);
  // EnsureVisible runs even for the item already selected, so clicking it or pressing a key on it
  // still scrolls it fully into view.
  if (index == m_selected) return;
  m_selected = index;
  Invalidate();
  if ((ControlStyle() & LBS_NOTIFY) != 0) NotifyParent(LBN_SELCHANGE);
}

void ListBox::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  const ControlColors colors =
      QueryParentColors(WM_CTLCOLORLISTBOX, ControlColors{theme::kText, theme::kSurface});
  // The window colour fills the corners that the rounded fill below leaves uncovered.
  dc.FillRect(all, theme::kWindow);
  theme::FillRoundRect(dc, all, theme::kRadius, colors.background);
  const Rect area = ItemArea();
  // The clip is saved so the border stroke after the loop can draw outside the item area.
  const Region windowClip = dc.ClipRegion();
  dc.IntersectClipRect(area);
  // Painting starts at the first visible item and stops at the first row that starts below the
  // area.
  const int first = GetTopIndex();
  int top = area.top + ItemTop(first) - ScrollOffset();
  for (int i = first; i < GetCount() && top < area.bottom; ++i) {
    const Rect rect{area.left, top, area.right, top + GetItemHeight(i)};
    top = rect.bottom;
    DrawItemInfo info{ControlId(), Handle(), i, 0, &dc, rect, GetItemData(i)};
    if (i == m_selected) info.itemState |= ODS_SELECTED;
    if (i == m_selected && HasFocus()) info.itemState |= ODS_FOCUS;
    if (i == m_hot) info.itemState |= ODS_HOTLIGHT;
    if (!IsEnabled()) info.itemState |= ODS_DISABLED;
    if (IsOwnerDrawn())
      DrawItem(dc, info);
    else
      DrawStandardItem(dc, info);
  }
  dc.SetClipRegion(windowClip);
  theme::StrokeRoundRect(dc, all, theme::kRadius, HasFocus() ? theme::kFocusRing : theme::kBorder,
                         HasFocus() ? theme::kFocusRingWidth : 1);
}

void ListBox::DrawItem(DeviceContext& dc, const DrawItemInfo& item) {
  DrawItemInfo info = item;
  // The parent gets a copy; a 0 reply means it did not draw, and the standard look is used.
  if (SendToWindow(Parent(), WM_DRAWITEM, ControlId(), reinterpret_cast<LParam>(&info)) == 0)
    DrawStandardItem(dc, item);
}

void ListBox::DrawStandardItem(DeviceContext& dc, const DrawItemInfo& item) {
  const Rect row{item.itemRect.left + 3, item.itemRect.top + 1, item.itemRect.right - 3,
                 item.itemRect.bottom - 1};
  ColorRef text = theme::kText;
  if ((item.itemState & ODS_SELECTED) != 0) {
    // A selected item uses the active colours only while the list has focus (ODS_FOCUS); otherwise
    // it gets the inactive fill with normal text.
    const bool active = (item.itemState & ODS_FOCUS) != 0;
    theme::FillRoundRect(dc, row, 4, active ? theme::kSelection : theme::kSelectionInactive);
    if (active) text = theme::kSelectionText;
  } else if ((item.itemState & ODS_HOTLIGHT) != 0) {
    theme::FillRoundRect(dc, row, 4, theme::kRowHover);
  }
  if ((item.itemState & ODS_DISABLED) != 0) text = theme::kTextDisabled;
  dc.DrawText(GetText(item.itemId),
              Rect{row.left + theme::kTextPadding, row.top, row.right - 4, row.bottom}, GetFont(),
              text, kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}

void ListBox::OnSize(std::uint32_t, int, int) { UpdateScrollBar(); }

void ListBox::OnLButtonDown(Point point, std::uint32_t) {
  SetFocus(Handle());
  const int index = ItemFromPoint(point);
  if (index == LB_ERR) return;
  SetCapture(Handle());
  // Capture and m_tracking let moves outside the window keep selecting until the button comes up.
  m_tracking = true;
  SelectByUser(index);
}

void ListBox::OnLButtonDblClk(Point point, std::uint32_t keyState) {
  // The press is repeated first, so LBN_DBLCLK reaches the parent after any LBN_SELCHANGE it
  // causes.
  OnLButtonDown(point, keyState);
  if (ItemFromPoint(point) != LB_ERR && (ControlStyle() & LBS_NOTIFY) != 0)
    NotifyParent(LBN_DBLCLK);
}

void ListBox::OnLButtonUp(Point, std::uint32_t) {
  if (!m_tracking) return;
  m_tracking = false;
  if (CaptureWindow() == Handle()) ReleaseCapture();
}

void ListBox::OnMouseMove(Point point, std::uint32_t) {
  const int index = ItemFromPoint(point);
  if (m_tracking) {
    // Dragging past the ends pulls the neighbouring items in.
    const Rect area = ItemArea();
    // Above or below the item area the selection steps one item per mouse move and SelectByUser
    // scrolls it in, so holding the mouse still stops the scrolling.
    if (point.y < area.top && m_selected > 0)
      SelectByUser(m_selected - 1);
    else if (point.y >= area.bottom && m_selected + 1 < GetCount())
      SelectByUser(m_selected + 1);
    else if (index != LB_ERR)
      SelectByUser(index);
  }
  if (index != m_hot) {
    m_hot = index;
    Invalidate();
  }
}

void ListBox::OnMouseLeave() {
  if (m_hot == LB_ERR) return;
  m_hot = LB_ERR;
  Invalidate();
}

void ListBox::OnMouseWheel(int delta, Point, std::uint32_t) {
  // The fixed height is passed as the wheel step, even for variable-height items.
  if (m_vertical.ScrollByWheel(delta, m_fixedHeight)) Invalidate();
}

void ListBox::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  const std::optional<int> target =
      NavigationTarget(virtualKey, m_selected, GetCount(), ItemArea().Height(), m_fixedHeight);
  // Keys for which NavigationTarget gives no target leave the selection alone.
  if (target) SelectByUser(*target);
}

void ListBox::OnChar(char32_t character, std::uint32_t) {
  // Control characters and DEL are ignored, and so is any typing into an empty list.
  if (character < 0x20 || character == 0x7F || GetCount() == 0) return;
  const std::uint64_t now = MonotonicMs();
  // A pause longer than kTypeAheadMs starts a new search string.
  if (now - m_typedAt > kTypeAheadMs) m_typed.clear();
  m_typedAt = now;
  char16_t units[2];
  // unit is the count of UTF-16 units written for the character, so a repeated character is
  // compared unit by unit.
  const std::size_t unit = EncodeUtf16(character, units);
  m_typed.append(units, unit);
  // The same letter again cycles through the items that start with it.
  bool repeated = m_typed.size() > unit;
  for (std::size_t i = unit; repeated && i < m_typed.size(); ++i)
    repeated = FoldCase(m_typed[i]) == FoldCase(m_typed[i % unit]);
  const std::u16string_view prefix =
      repeated ? std::u16string_view(m_typed).substr(0, unit) : std::u16string_view(m_typed);
  // With no selection the search starts at 0; for a first character or a repeat it starts just
  // after the selection.
  const int start =
      m_selected < 0 ? 0 : (repeated || m_typed.size() == unit ? m_selected + 1 : m_selected);
  for (int k = 0; k < GetCount(); ++k) {
    // Wraps modulo the count, so each item is tried once, ending at the one before start.
    const int index = (start + k) % GetCount();
    if (StartsWithNoCase(m_items[static_cast<std::size_t>(index)].text, prefix)) {
      SelectByUser(index);
      return;
    }
  }
}

void ListBox::OnSetFocus(WindowHandle) {
  Invalidate();
  // Both focus changes repaint, because the selection colours and the focus ring depend on focus.
  if ((ControlStyle() & LBS_NOTIFY) != 0) NotifyParent(LBN_SETFOCUS);
}

void ListBox::OnKillFocus(WindowHandle) {
  Invalidate();
  if ((ControlStyle() & LBS_NOTIFY) != 0) NotifyParent(LBN_KILLFOCUS);
}

LParam ListBox::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  // Only WM_VSCROLL from this list's own bar is handled here, using the fixed height as the line
  // step; other messages go to Control.
  if (message == WM_VSCROLL && m_vertical.IsFromBar(lParam)) {
    if (m_vertical.Scroll(LowWord(wParam), m_fixedHeight)) Invalidate();
    return 0;
  }
  return Control::OnMessage(message, wParam, lParam);
}

}  // namespace platform
