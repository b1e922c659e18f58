#include "platform/controls/ListBox.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/PaintDC.h"

namespace platform {
namespace {

char16_t FoldCase(char16_t unit) {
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
  m_scrollBar = MakeScrollBar();
  const Rect all = ClientRect();
  if (!m_scrollBar->Create(Handle(), kScrollBarId,
                           Rect{all.right - kScrollBarWidth, 0, all.right, all.bottom}, SBS_VERT))
    return false;
  UpdateScrollBar();
  return true;
}

bool ListBox::IsOwnerDrawn() const {
  return (ControlStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

int ListBox::MeasureItem(int) { return m_fixedHeight; }

int ListBox::AddString(std::u16string_view text, std::uint64_t data) {
  return InsertString(-1, text, data);
}

int ListBox::InsertString(int index, std::u16string_view text, std::uint64_t data) {
  if (index < -1 || index > GetCount()) return LB_ERR;
  if (index == -1) index = GetCount();
  m_items.insert(m_items.begin() + index, Item{std::u16string(text), data, m_fixedHeight});
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) != 0)
    m_items[static_cast<std::size_t>(index)].height = std::max(1, MeasureItem(index));
  if (m_selected >= index) ++m_selected;
  if (m_hot >= index) m_hot = LB_ERR;
  UpdateScrollBar();
  Invalidate();
  return index;
}

int ListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  m_items.erase(m_items.begin() + index);
  if (m_selected == index)
    m_selected = LB_ERR;
  else if (m_selected > index)
    --m_selected;
  m_hot = LB_ERR;
  UpdateScrollBar();
  Invalidate();
  return GetCount();
}

void ListBox::ResetContent() {
  m_items.clear();
  m_selected = m_hot = LB_ERR;
  m_scroll = 0;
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
  if (index < -1 || index >= GetCount()) return LB_ERR;
  if (index != m_selected) {
    m_selected = index;
    Invalidate();
  }
  if (index >= 0) EnsureVisible(index);
  return index;
}

int ListBox::GetItemHeight(int index) const {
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
    m_fixedHeight = height;
    for (Item& item : m_items) item.height = height;
  }
  UpdateScrollBar();
  Invalidate();
  return true;
}

int ListBox::ItemTop(int index) const {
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
  const int top = area.top + ItemTop(index) - m_scroll;
  return Rect{area.left, top, area.right, top + GetItemHeight(index)};
}

int ListBox::ItemFromPoint(Point point) const {
  const Rect area = ItemArea();
  if (!area.Contains(point)) return LB_ERR;
  if ((ControlStyle() & LBS_OWNERDRAWVARIABLE) == 0) {
    const int index = (point.y - area.top + m_scroll) / m_fixedHeight;
    return index < GetCount() ? index : LB_ERR;
  }
  int top = area.top - m_scroll;
  for (int i = 0; i < GetCount(); ++i) {
    const int bottom = top + GetItemHeight(i);
    if (point.y >= top && point.y < bottom) return i;
    top = bottom;
  }
  return LB_ERR;
}

int ListBox::GetTopIndex() const {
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
  if (IsScrollBarShown()) area.right = std::max(area.left, area.right - kScrollBarWidth);
  return area;
}

bool ListBox::IsScrollBarShown() const { return m_scrollBar && m_scrollBar->IsVisible(); }

void ListBox::UpdateScrollBar() {
  if (!m_scrollBar || m_scrollBar->Handle() == 0) return;
  const Rect all = ClientRect();
  const int visible = std::max(0, all.Height() - 2);
  const int content = ContentHeight();
  const bool needed = content > visible;
  m_scrollBar->SetWindowRect(
      Rect{all.right - 1 - kScrollBarWidth, 1, all.right - 1, std::max(1, all.bottom - 1)});
  m_scrollBar->SetScrollInfo(ScrollInfo{0, std::max(0, content - 1), visible, m_scroll});
  if (needed != m_scrollBar->IsVisible()) {
    m_scrollBar->SetVisible(needed);
    Invalidate();
  }
  ScrollTo(m_scroll);
}

void ListBox::ScrollTo(int offset) {
  const int limit = std::max(0, ContentHeight() - ItemArea().Height());
  offset = std::clamp(offset, 0, limit);
  if (m_scrollBar && m_scrollBar->Handle() != 0) m_scrollBar->SetScrollPos(offset);
  if (offset == m_scroll) return;
  m_scroll = offset;
  Invalidate();
}

void ListBox::EnsureVisible(int index) {
  const int top = ItemTop(index), bottom = top + GetItemHeight(index);
  const int height = ItemArea().Height();
  if (top < m_scroll)
    ScrollTo(top);
  else if (bottom > m_scroll + height)
    ScrollTo(bottom - height);
}

void ListBox::SelectByUser(int index) {
  if (index < 0 || index >= GetCount()) return;
  EnsureVisible(index);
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
  dc.FillRect(all, theme::kWindow);
  theme::FillRoundRect(dc, all, theme::kRadius, colors.background);
  const Rect area = ItemArea();
  const Region windowClip = dc.ClipRegion();
  dc.IntersectClipRect(area);
  const int first = GetTopIndex();
  int top = area.top + ItemTop(first) - m_scroll;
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
  if (SendToWindow(Parent(), WM_DRAWITEM, ControlId(), reinterpret_cast<LParam>(&info)) == 0)
    DrawStandardItem(dc, item);
}

void ListBox::DrawStandardItem(DeviceContext& dc, const DrawItemInfo& item) {
  const Rect row{item.itemRect.left + 3, item.itemRect.top + 1, item.itemRect.right - 3,
                 item.itemRect.bottom - 1};
  ColorRef text = theme::kText;
  if ((item.itemState & ODS_SELECTED) != 0) {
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
  m_tracking = true;
  SelectByUser(index);
}

void ListBox::OnLButtonDblClk(Point point, std::uint32_t keyState) {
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
  ScrollTo(m_scroll - delta * 3 * m_fixedHeight / WHEEL_DELTA);
}

void ListBox::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  if (GetCount() == 0) return;
  const int page = std::max(1, ItemArea().Height() / std::max(1, m_fixedHeight) - 1);
  const int current = m_selected == LB_ERR ? -1 : m_selected;
  int target = current;
  switch (virtualKey) {
    case VK_UP:
      target = current <= 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
      target = current + 1;
      break;
    case VK_PRIOR:
      target = current - page;
      break;
    case VK_NEXT:
      target = current < 0 ? page : current + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = GetCount() - 1;
      break;
    default:
      return;
  }
  SelectByUser(std::clamp(target, 0, GetCount() - 1));
}

void ListBox::OnChar(char32_t character, std::uint32_t) {
  if (character < 0x20 || character == 0x7F || GetCount() == 0) return;
  const std::uint64_t now = MonotonicMs();
  if (now - m_typedAt > kTypeAheadMs) m_typed.clear();
  m_typedAt = now;
  char16_t units[2];
  const std::size_t unit = EncodeUtf16(character, units);
  m_typed.append(units, unit);
  // The same letter again cycles through the items that start with it.
  bool repeated = m_typed.size() > unit;
  for (std::size_t i = unit; repeated && i < m_typed.size(); ++i)
    repeated = FoldCase(m_typed[i]) == FoldCase(m_typed[i % unit]);
  const std::u16string_view prefix =
      repeated ? std::u16string_view(m_typed).substr(0, unit) : std::u16string_view(m_typed);
  const int start =
      m_selected < 0 ? 0 : (repeated || m_typed.size() == unit ? m_selected + 1 : m_selected);
  for (int k = 0; k < GetCount(); ++k) {
    const int index = (start + k) % GetCount();
    if (StartsWithNoCase(m_items[static_cast<std::size_t>(index)].text, prefix)) {
      SelectByUser(index);
      return;
    }
  }
}

void ListBox::OnSetFocus(WindowHandle) {
  Invalidate();
  if ((ControlStyle() & LBS_NOTIFY) != 0) NotifyParent(LBN_SETFOCUS);
}

void ListBox::OnKillFocus(WindowHandle) {
  Invalidate();
  if ((ControlStyle() & LBS_NOTIFY) != 0) NotifyParent(LBN_KILLFOCUS);
}

void ListBox::OnScroll(std::uint32_t code) {
  const int page = ItemArea().Height();
  const ScrollInfo& info = m_scrollBar->GetScrollInfo();
  switch (code) {
    case SB_LINEUP:
      ScrollTo(m_scroll - m_fixedHeight);
      break;
    case SB_LINEDOWN:
      ScrollTo(m_scroll + m_fixedHeight);
      break;
    case SB_PAGEUP:
      ScrollTo(m_scroll - page);
      break;
    case SB_PAGEDOWN:
      ScrollTo(m_scroll + page);
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      ScrollTo(info.maximum);
      break;
    default:
      break;
  }
}

LParam ListBox::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  if (message == WM_VSCROLL && m_scrollBar &&
      static_cast<WindowHandle>(lParam) == m_scrollBar->Handle()) {
    const std::uint32_t code = LowWord(wParam);
    // The position word holds only 16 bits; the bar itself knows the whole number. The
    // tracking already scrolled to where the thumb was let go.
    if (code == SB_THUMBTRACK)
      ScrollTo(m_scrollBar->ThumbPosition());
    else if (code != SB_THUMBPOSITION)
      OnScroll(code);
    return 0;
  }
  return Control::OnMessage(message, wParam, lParam);
}

}  // namespace platform
