/*
 * Keeps the rows as a vector of Row records, each holding a text per column, a caller's number and
 * LVIS state bits. It lays out a header child and two scroll bars, run through ScrollAxis, around
 * the item area. Layout must run after any change to the row count, the row height, the column
 * widths or the size; ItemArea, GetItemRect and HitTest all rest on the bars it shows and on the
 * scroll offsets. All state changes pass through SetItemState, which keeps focus (and, with
 * LVS_SINGLESEL, selection) on one row and sends LVN_ITEMCHANGED. SelectByUser builds mouse and
 * keyboard selection on top of it with m_anchor. Painting walks only the visible rows, offering
 * each to the parent through NM_CUSTOMDRAW. OnMessage sends scroll bar messages to the axes and
 * header notifications to OnHeaderNotify.
 */
#include "platform/controls/ReportList.h"

#include <algorithm>
#include <optional>

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/ListSelection.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/Bitmap.h"

namespace platform {
namespace {

// The virtual-key code of a letter key is its upper-case character code.
constexpr std::uint32_t kKeyA = 'A';
// Sideways there are no rows to step by: an arrow of the bottom bar moves this far.
constexpr int kHorizontalLine = 24;

}  // namespace

bool ReportList::OnCreate() {
  m_header = MakeHeader();
  m_vertical.SetBar(MakeScrollBar(true));
  m_horizontal.SetBar(MakeScrollBar(false));
  const Rect all = ClientRect();
  // The bars' first rectangles are only a start; Layout below moves all three children. Any failed
  // Create fails the list's creation.
  if (!m_header->Create(Handle(), kHeaderId, Rect{1, 1, all.right - 1, 1 + m_headerHeight},
                        WS_VISIBLE) ||
      !m_vertical.Bar()->Create(Handle(), kVerticalBarId, Rect{0, 0, kScrollBarWidth, 40},
                                SBS_VERT) ||
      !m_horizontal.Bar()->Create(Handle(), kHorizontalBarId, Rect{0, 0, 40, kScrollBarWidth},
                                  SBS_HORZ))
    return false;
  Layout();
  return true;
}

int ReportList::InsertColumn(int index, std::u16string_view text, int width, int format) {
  // The header reports the index it actually used, and the row texts follow that index rather than
  // the one asked for.
  const int at = m_header->InsertItem(index, HeaderItem{std::u16string(text), width, format});
  for (Row& row : m_rows) {
    // Only rows that already have texts at or past the new column get an empty string inserted:
    // with a column inserted at 1, {"a","b"} becomes {"a","","b"}, while {"a"} stays short, since
    // GetItemText returns an empty string for missing columns.
    if (static_cast<int>(row.texts.size()) > at)
      row.texts.insert(row.texts.begin() + at, std::u16string());
  }
  Layout();
  Invalidate();
  return at;
}

bool ReportList::DeleteColumn(int index) {
  if (!m_header->DeleteItem(index)) return false;
  for (Row& row : m_rows) {
    if (static_cast<int>(row.texts.size()) > index) row.texts.erase(row.texts.begin() + index);
  }
  Layout();
  Invalidate();
  return true;
}

int ReportList::GetColumnCount() const { return m_header->GetItemCount(); }

int ReportList::GetColumnWidth(int column) const {
  const HeaderItem* item = m_header->GetItem(column);
  return item != nullptr ? item->width : 0;
}

bool ReportList::SetColumnWidth(int column, int width) {
  if (!m_header->SetItemWidth(column, width)) return false;
  Layout();
  Invalidate();
  return true;
}

bool ReportList::FitColumnWidth(int column) {
  const HeaderItem* heading = m_header->GetItem(column);
  if (heading == nullptr) return false;
  Bitmap scratch(1, 1);
  DeviceContext dc(scratch);
  // The 1×1 bitmap only gives a device context to measure text with.
  int widest = dc.MeasureText(heading->text, m_header->HeadingFont()).width;
  for (int i = 0; i < GetItemCount(); ++i)
    widest = std::max(widest, dc.MeasureText(GetItemText(i, column), GetFont()).width);
  // The width adds padding on both sides plus 2: with a padding of 6, a widest text of 80 gives
  // 94.
  return SetColumnWidth(column, widest + 2 * theme::kTextPadding + 2);
}

int ReportList::InsertItem(int index, std::u16string_view text, std::uint64_t data) {
  // An index of -5 becomes 0; with 3 rows, 100 becomes 3, which appends.
  index = std::clamp(index, 0, GetItemCount());
  Row row;
  row.texts.emplace_back(text);
  row.data = data;
  m_rows.insert(m_rows.begin() + index, std::move(row));
  // The rows at and after index have moved down by one, so the anchor is recomputed; the hot row
  // is forgotten until the next mouse move.
  m_anchor = IndexAfterInsert(m_anchor, index);
  m_hot = -1;
  Layout();
  Invalidate();
  return index;
}

bool ReportList::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  // A deleted row leaves with its selection and focus, and no LVN_ITEMCHANGED is sent for that.
  m_rows.erase(m_rows.begin() + index);
  m_anchor = IndexAfterErase(m_anchor, index);
  m_hot = -1;
  Layout();
  Invalidate();
  return true;
}

void ReportList::DeleteAllItems() {
  m_rows.clear();
  m_anchor = m_hot = -1;
  // Scrolling to the top before Layout keeps the offset from pointing past the now empty content.
  m_vertical.ScrollTo(0);
  Layout();
  Invalidate();
}

bool ReportList::SetItemText(int item, int subItem, std::u16string_view text) {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return false;
  Row& row = m_rows[static_cast<std::size_t>(item)];
  // Gaps fill with empty strings: a row with 1 text given subItem 3 ends up with 4 texts. The
  // content size does not change, so only this row is repainted.
  if (static_cast<int>(row.texts.size()) <= subItem) row.texts.resize(subItem + 1);
  row.texts[static_cast<std::size_t>(subItem)] = text;
  InvalidateRect(GetItemRect(item));
  return true;
}

std::u16string ReportList::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return {};
  const Row& row = m_rows[static_cast<std::size_t>(item)];
  return subItem < static_cast<int>(row.texts.size()) ? row.texts[static_cast<std::size_t>(subItem)]
                                                      : std::u16string();
}

bool ReportList::SetItemData(int item, std::uint64_t data) {
  if (item < 0 || item >= GetItemCount()) return false;
  m_rows[static_cast<std::size_t>(item)].data = data;
  return true;
}

std::uint64_t ReportList::GetItemData(int item) const {
  if (item < 0 || item >= GetItemCount()) return 0;
  return m_rows[static_cast<std::size_t>(item)].data;
}

std::uint32_t ReportList::GetItemState(int item, std::uint32_t mask) const {
  if (item < 0 || item >= GetItemCount()) return 0;
  return m_rows[static_cast<std::size_t>(item)].state & mask;
}

bool ReportList::SetItemState(int item, std::uint32_t state, std::uint32_t mask) {
  if (item < 0 || item >= GetItemCount()) return false;
  // Only the selected and focused bits can change; any other bit is dropped from the mask.
  mask &= LVIS_SELECTED | LVIS_FOCUSED;
  // One selected row at most, one focused row at most: the others give theirs up first.
  std::uint32_t exclusive = mask & state & LVIS_FOCUSED;
  if (IsSingleSelection()) exclusive |= mask & state & LVIS_SELECTED;
  if (exclusive != 0) {
    for (int i = 0; i < GetItemCount(); ++i) {
      if (i != item && (m_rows[static_cast<std::size_t>(i)].state & exclusive) != 0)
        SetItemState(i, 0, exclusive);
    }
  }
  Row& row = m_rows[static_cast<std::size_t>(item)];
  const std::uint32_t old = row.state;
  row.state = (row.state & ~mask) | (state & mask);
  // A call that changes nothing still succeeds, but sends no notification.
  if (row.state == old) return true;
  InvalidateRect(GetItemRect(item));
  NotifyItem(LVN_ITEMCHANGED, item, 0, Point{}, row.state, old);
  return true;
}

int ReportList::GetSelectedCount() const {
  return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) {
    return (row.state & LVIS_SELECTED) != 0;
  }));
}

int ReportList::GetNextSelected(int after) const {
  // Any negative value of after starts the search at row 0.
  for (int i = std::max(0, after + 1); i < GetItemCount(); ++i)
    if ((m_rows[static_cast<std::size_t>(i)].state & LVIS_SELECTED) != 0) return i;
  return -1;
}

int ReportList::FocusedItem() const {
  for (int i = 0; i < GetItemCount(); ++i)
    if ((m_rows[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) != 0) return i;
  return -1;
}

void ReportList::SetRowHeight(int height) {
  // At least 1, since HitTest and OnPaint divide by the row height.
  m_rowHeight = std::max(1, height);
  Layout();
  Invalidate();
}

Rect ReportList::ItemArea() const {
  const Rect all = ClientRect();
  // One pixel of border on every side, and the header above. The clamps below give an empty area
  // when the client is too small.
  Rect area{all.left + 1, all.top + 1 + m_headerHeight, all.right - 1, all.bottom - 1};
  if (m_vertical.IsBarShown()) area.right -= kScrollBarWidth;
  if (m_horizontal.IsBarShown()) area.bottom -= kScrollBarWidth;
  area.right = std::max(area.left, area.right);
  area.bottom = std::max(area.top, area.bottom);
  return area;
}

Rect ReportList::GetItemRect(int item) const {
  if (item < 0 || item >= GetItemCount()) return {};
  const Rect area = ItemArea();
  // Rows sit at multiples of the row height, less the vertical offset: with area.top 31, a height
  // of 28 and an offset of 40, row 3 starts at 31 + 84 − 40 = 75.
  const int top = area.top + item * m_rowHeight - ScrollY();
  const int left = area.left - ScrollX();
  // The row spans at least the visible width, or all the columns when they are wider, so the row
  // background and highlight reach the edge.
  return Rect{left, top, std::max(area.right, left + m_header->TotalWidth()), top + m_rowHeight};
}

Rect ReportList::GetSubItemRect(int item, int subItem) const {
  const Rect row = GetItemRect(item);
  const Rect heading = m_header->GetItemRect(subItem);
  if (row.IsEmpty() || heading.IsEmpty()) return {};
  const int origin = ItemArea().left;
  // The columns come from the header's item rectangles, placed from the item area's left edge; the
  // row gives the top and bottom.
  return Rect{origin + heading.left, row.top, origin + heading.right, row.bottom};
}

int ReportList::HitTest(Point point, int* subItem) const {
  if (subItem != nullptr) *subItem = -1;
  const Rect area = ItemArea();
  if (!area.Contains(point)) return -1;
  // The point is inside the area, so this is never negative: y 100 with top 31 and offset 40 gives
  // 109 / 28 = row 3.
  const int item = (point.y - area.top + ScrollY()) / m_rowHeight;
  if (item >= GetItemCount()) return -1;
  if (subItem != nullptr) {
    // Every column is tested, so where two cells overlap the later column wins.
    for (int s = 0; s < GetColumnCount(); ++s)
      if (GetSubItemRect(item, s).Contains(point)) *subItem = s;
  }
  return item;
}

void ReportList::Layout() {
  if (!m_header || m_header->Handle() == 0) return;
  const Rect all = ClientRect();
  const Rect inner{all.left + 1, all.top + 1, all.right - 1, all.bottom - 1};
  const int contentWidth = m_header->TotalWidth();
  const int contentHeight = GetItemCount() * m_rowHeight;
  bool vertical = false, horizontal = false;
  // Each bar takes room the other may then need: settle in two rounds.
  for (int round = 0; round < 2; ++round) {
    const int width = inner.Width() - (vertical ? kScrollBarWidth : 0);
    const int height = inner.Height() - m_headerHeight - (horizontal ? kScrollBarWidth : 0);
    vertical = contentHeight > std::max(0, height);
    horizontal = contentWidth > std::max(0, width);
  }
  const int right = inner.right - (vertical ? kScrollBarWidth : 0);
  const int bottom = inner.bottom - (horizontal ? kScrollBarWidth : 0);
  m_header->SetWindowRect(Rect{inner.left, inner.top, right, inner.top + m_headerHeight});
  // The side bar fills the right strip below the header and the bottom bar the lower strip, each
  // stopping short of the corner where they would meet.
  m_vertical.Bar()->SetWindowRect(Rect{right, inner.top + m_headerHeight, inner.right, bottom});
  m_horizontal.Bar()->SetWindowRect(Rect{inner.left, bottom, right, inner.bottom});
  // Each bar shows where its content does not fit, as the rounds above worked out.
  m_vertical.SetExtent(contentHeight, std::max(0, bottom - inner.top - m_headerHeight));
  // The visible lengths exclude the header and any shown bar.
  m_horizontal.SetExtent(contentWidth, std::max(0, right - inner.left));
  m_header->SetScrollOffset(ScrollX());
}

void ReportList::Scrolled() {
  if (m_header) m_header->SetScrollOffset(ScrollX());
  Invalidate();
}

void ReportList::ScrollTo(int x, int y) {
  const bool sideways = m_horizontal.ScrollTo(x);
  const bool down = m_vertical.ScrollTo(y);
  if (sideways || down) Scrolled();
}

void ReportList::EnsureVisible(int item) {
  if (item < 0 || item >= GetItemCount()) return;
  // The row's span is given in content pixels: row 5 at height 28 is 140 to 168.
  if (m_vertical.ScrollIntoView(item * m_rowHeight, (item + 1) * m_rowHeight)) Scrolled();
}

LParam ReportList::NotifyItem(int code, int item, int subItem, Point point, std::uint32_t newState,
                              std::uint32_t oldState) {
  ListViewNotify notify{};
  notify.item = item;
  notify.subItem = subItem;
  notify.newState = newState;
  notify.oldState = oldState;
  // Only LVN_ITEMCHANGED marks the state fields as meaningful; for item -1 the item data is 0, as
  // GetItemData returns 0 out of range.
  notify.changed = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
  notify.point = point;
  notify.itemData = GetItemData(item);
  return NotifyParent(notify.hdr, code);
}

void ReportList::SelectByUser(int item, bool extend, bool toggle) {
  if (item < 0 || item >= GetItemCount()) return;
  const bool multi = !IsSingleSelection();
  // Toggle wins over extend. With LVS_SINGLESEL both are ignored and the plain case below runs.
  if (multi && toggle) {
    SetItemState(item, GetItemState(item, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
    m_anchor = item;
  } else if (multi && extend && m_anchor >= 0) {
    const int low = std::min(m_anchor, item), high = std::max(m_anchor, item);
    for (int i = 0; i < GetItemCount(); ++i)
      SetItemState(i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
  } else {
    // Other rows are cleared before the item is selected, so the parent sees the old selection go
    // first.
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != item) SetItemState(i, 0, LVIS_SELECTED);
    SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    m_anchor = item;
  }
  // Focusing takes the focus bit from whichever row held it, through SetItemState's exclusive
  // rule.
  SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
  EnsureVisible(item);
}

void ReportList::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  const ControlColors colors =
      QueryParentColors(WM_CTLCOLORLISTBOX, ControlColors{theme::kText, theme::kSurface});
  dc.FillRect(all, theme::kWindow);
  theme::FillRoundRect(dc, all, 4, colors.background);
  const Rect area = ItemArea();
  const Region windowClip = dc.ClipRegion();
  // Clipping to the item area keeps partial rows off the header and the bars; the saved region is
  // restored for the border.
  dc.IntersectClipRect(area);
  // Drawing starts at the first row the offset reaches: an offset of 70 with height 28 starts at
  // row 2. The loop stops at the first row that starts below the area.
  const int first = std::max(0, ScrollY() / m_rowHeight);
  for (int i = first; i < GetItemCount(); ++i) {
    const Rect rect = GetItemRect(i);
    if (rect.top >= area.bottom) break;
    ReportItemDraw item;
    item.item = i;
    item.state = m_rows[static_cast<std::size_t>(i)].state;
    item.hot = i == m_hot;
    item.active = HasFocus();
    item.rect = rect;
    item.text = IsEnabled() ? colors.text : theme::kTextDisabled;
    item.background = colors.background;
    DrawItem(dc, item);
  }
  dc.SetClipRegion(windowClip);
  theme::StrokeRoundRect(dc, all, 4, HasFocus() ? theme::kFocusRing : theme::kBorder,
                         HasFocus() ? theme::kFocusRingWidth : 1);
}

void ReportList::DrawItem(DeviceContext& dc, const ReportItemDraw& item) {
  CustomDrawInfo info{};
  info.drawStage = CDDS_ITEMPREPAINT;
  info.dc = &dc;
  info.rect = item.rect;
  info.item = item.item;
  info.itemState = item.state;
  info.itemData = GetItemData(item.item);
  info.text = item.text;
  info.background = item.background;
  // The parent may draw the row itself and answer CDRF_SKIPDEFAULT. Otherwise the colours it left
  // in info are the ones used.
  if (NotifyParent(info.hdr, NM_CUSTOMDRAW) == CDRF_SKIPDEFAULT) return;
  ReportItemDraw chosen = item;
  chosen.text = info.text;
  chosen.background = info.background;
  DrawStandardRow(dc, chosen);
}

void ReportList::DrawStandardRow(DeviceContext& dc, const ReportItemDraw& item) {
  const Rect area = ItemArea();
  // The highlight is inset 3 pixels from the visible part of the row and 1 pixel top and bottom,
  // while the background fills the whole row.
  const Rect row{std::max(item.rect.left, area.left) + 3, item.rect.top + 1,
                 std::min(item.rect.right, area.right) - 3, item.rect.bottom - 1};
  ReportItemDraw shown = item;
  dc.FillRect(item.rect, item.background);
  if ((item.state & LVIS_SELECTED) != 0) {
    theme::FillRoundRect(dc, row, 4, item.active ? theme::kSelection : theme::kSelectionInactive);
    // Selection beats hover. An unfocused list keeps the normal text colour on its grey selection.
    if (item.active) shown.text = theme::kSelectionText;
  } else if (item.hot) {
    theme::FillRoundRect(dc, row, 4, theme::kRowHover);
  }
  for (int s = 0; s < GetColumnCount(); ++s) {
    const Rect cell = GetSubItemRect(item.item, s);
    // Cells wholly outside the item area sideways are not drawn.
    if (cell.right <= area.left || cell.left >= area.right) continue;
    DrawSubItem(dc, shown, s, cell);
  }
}

void ReportList::DrawSubItem(DeviceContext& dc, const ReportItemDraw& item, int subItem,
                             const Rect& rect) {
  const HeaderItem* heading = m_header->GetItem(subItem);
  unsigned format = kTextVCenter | kTextSingleLine | kTextEndEllipsis;
  // Only exact LVCFMT_RIGHT or LVCFMT_CENTER change the alignment; any other format, or a missing
  // heading, draws left-aligned.
  if (heading != nullptr && heading->format == LVCFMT_RIGHT) format |= kTextRight;
  if (heading != nullptr && heading->format == LVCFMT_CENTER) format |= kTextCenter;
  dc.DrawText(GetItemText(item.item, subItem),
              Rect{rect.left + theme::kTextPadding, rect.top, rect.right - theme::kTextPadding,
                   rect.bottom},
              GetFont(), item.text, format);
}

void ReportList::OnSize(std::uint32_t, int, int) {
  Layout();
  Invalidate();
}

void ReportList::OnLButtonDown(Point point, std::uint32_t keyState) {
  SetFocus(Handle());
  int subItem = -1;
  const int item = HitTest(point, &subItem);
  const bool extend = (keyState & MK_SHIFT) != 0, toggle = (keyState & MK_CONTROL) != 0;
  if (item >= 0) {
    SelectByUser(item, extend, toggle);
  } else if (!extend && !toggle && ItemArea().Contains(point)) {
    for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, 0, LVIS_SELECTED);
  }
  NotifyItem(NM_CLICK, item, subItem, point);
}

void ReportList::OnLButtonDblClk(Point point, std::uint32_t keyState) {
  SetFocus(Handle());
  int subItem = -1;
  const int item = HitTest(point, &subItem);
  // Shift is ignored on a double click; Ctrl toggles.
  if (item >= 0) SelectByUser(item, false, (keyState & MK_CONTROL) != 0);
  NotifyItem(NM_DBLCLK, item, subItem, point);
}

void ReportList::OnRButtonDown(Point point, std::uint32_t) {
  SetFocus(Handle());
  int subItem = -1;
  const int item = HitTest(point, &subItem);
  // Right-clicking a row that is already selected keeps the whole selection, so a menu can act on
  // all of it.
  if (item >= 0 && GetItemState(item, LVIS_SELECTED) == 0) SelectByUser(item, false, false);
  NotifyItem(NM_RCLICK, item, subItem, point);
}

void ReportList::OnMouseMove(Point point, std::uint32_t) {
  const int hot = HitTest(point);
  // Only the old and new hot rows are repainted.
  if (hot == m_hot) return;
  if (m_hot >= 0) InvalidateRect(GetItemRect(m_hot));
  m_hot = hot;
  if (m_hot >= 0) InvalidateRect(GetItemRect(m_hot));
}

void ReportList::OnMouseLeave() {
  if (m_hot < 0) return;
  InvalidateRect(GetItemRect(m_hot));
  m_hot = -1;
}

void ReportList::OnMouseWheel(int delta, Point, std::uint32_t keyState) {
  // Shift turns the wheel sideways; the wheel steps by the row height on either axis.
  ScrollAxis& axis = (keyState & MK_SHIFT) != 0 ? m_horizontal : m_vertical;
  if (axis.ScrollByWheel(delta, m_rowHeight)) Scrolled();
}

void ReportList::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  if (GetItemCount() == 0) return;
  // The modifiers are read from the keyboard state, not from the key flags.
  const std::uint32_t modifiers = ModifierKeys();
  const bool shift = (modifiers & MK_SHIFT) != 0, control = (modifiers & MK_CONTROL) != 0;
  // Ctrl+A selects every row without moving the focus or the anchor.
  if (virtualKey == kKeyA && control && !IsSingleSelection()) {
    for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    return;
  }
  const int current = FocusedItem();
  if (virtualKey == VK_SPACE) {
    // Only Ctrl+Space toggles the focused row; plain Space does nothing.
    if (control && current >= 0) SelectByUser(current, false, true);
    return;
  }
  const std::optional<int> target =
      NavigationTarget(virtualKey, current, GetItemCount(), ItemArea().Height(), m_rowHeight);
  if (target) SelectByUser(*target, shift, false);
}

void ReportList::OnSetFocus(WindowHandle) { Invalidate(); }

void ReportList::OnKillFocus(WindowHandle) { Invalidate(); }

LParam ReportList::OnHeaderNotify(const NotifyHeader& header, LParam lParam) {
  // The same notification is read as HeaderNotify for its item field.
  const auto& notify = reinterpret_cast<const HeaderNotify&>(header);
  if (header.code == HDN_TRACK || header.code == HDN_ITEMCHANGED) {
    Layout();
    Invalidate();
  }
  // The header's own notifications reach the list's parent as they are, from the header.
  const LParam answer = SendToWindow(Parent(), WM_NOTIFY, header.idFrom, lParam);
  // The list's own LVN_COLUMNCLICK follows the forwarded HDN_ITEMCLICK, with the column in
  // subItem.
  if (header.code == HDN_ITEMCLICK) NotifyItem(LVN_COLUMNCLICK, -1, notify.item, Point{});
  // The column is fitted only when the parent answered 0 to the forwarded notification.
  if (header.code == HDN_DIVIDERDBLCLICK && answer == 0) FitColumnWidth(notify.item);
  return answer;
}

LParam ReportList::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  // Both bars exist only after OnCreate. A scroll message answers 0 even when neither axis claims
  // its sender.
  if ((message == WM_VSCROLL || message == WM_HSCROLL) && m_vertical.Bar() && m_horizontal.Bar()) {
    const std::uint32_t code = LowWord(wParam);
    if (m_vertical.IsFromBar(lParam) && m_vertical.Scroll(code, m_rowHeight)) Scrolled();
    if (m_horizontal.IsFromBar(lParam) && m_horizontal.Scroll(code, kHorizontalLine)) Scrolled();
    return 0;
  }
  if (message == WM_NOTIFY && m_header && lParam != 0) {
    const auto* header = reinterpret_cast<const NotifyHeader*>(lParam);
    // Only WM_NOTIFY from this list's header is taken here; everything else goes to Control.
    if (header->from == m_header->Handle()) return OnHeaderNotify(*header, lParam);
  }
  return Control::OnMessage(message, wParam, lParam);
}

}  // namespace platform
