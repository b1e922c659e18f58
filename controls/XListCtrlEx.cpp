/*
 * Extends the report list with per-row looks kept in a vector parallel to the rows, its own row
 * painting, optional single-cell selection and a delayed drag start. Insert and delete keep that
 * vector and the selected cell's row aligned with the list. A left press records the row, captures
 * the mouse and starts a one-shot timer. If the press is still active when the timer fires,
 * LVN_BEGINDRAG goes to the parent; a release or a loss of capture ends the press.
 */
#include "controls/XListCtrlEx.h"

#include <algorithm>

#include "platform/InputFocus.h"

namespace controls {

std::unique_ptr<platform::HeaderCtrl> CXListCtrlEx::MakeHeader() {
  return std::make_unique<CXHeaderCtrl>();
}

int CXListCtrlEx::InsertItem(int index, std::u16string_view text, std::uint64_t data) {
  // at is the index the list really used; a look is added only when it lies within the vector's
  // bounds, so a failed (negative) insert adds none.
  const int at = ReportList::InsertItem(index, text, data);
  if (at >= 0 && at <= static_cast<int>(m_looks.size()))
    m_looks.insert(m_looks.begin() + at, RowLook{});
  return at;
}

bool CXListCtrlEx::DeleteItem(int index) {
  if (!ReportList::DeleteItem(index)) return false;
  if (index < static_cast<int>(m_looks.size())) m_looks.erase(m_looks.begin() + index);
  // Deleting the selected cell's row clears the selection. A later selected row shifts down with
  // its row, so selected row 5 becomes 4 after row 2 is deleted.
  if (m_cellRow == index) m_cellRow = m_cellColumn = -1;
  if (m_cellRow > index) --m_cellRow;
  return true;
}

void CXListCtrlEx::DeleteAllItems() {
  ReportList::DeleteAllItems();
  m_looks.clear();
  m_cellRow = m_cellColumn = -1;
}

// Null for any index without a look, so the setters silently ignore out-of-range rows.
CXListCtrlEx::RowLook* CXListCtrlEx::LookOf(int item) {
  if (item < 0 || item >= static_cast<int>(m_looks.size())) return nullptr;
  return &m_looks[static_cast<std::size_t>(item)];
}

void CXListCtrlEx::SetColors(const XListColors& colors) {
  m_colors = colors;
  Invalidate();
}

void CXListCtrlEx::SetItemColors(int item, platform::ColorRef text, platform::ColorRef background) {
  RowLook* look = LookOf(item);
  if (look == nullptr) return;
  // Once set, own colours stay on; nothing here turns ownColors off again.
  look->ownColors = true;
  look->text = text;
  look->background = background;
  InvalidateRect(GetItemRect(item));
}

void CXListCtrlEx::SetItemEnabled(int item, bool enabled) {
  RowLook* look = LookOf(item);
  if (look == nullptr) return;
  look->enabled = enabled;
  InvalidateRect(GetItemRect(item));
}

bool CXListCtrlEx::IsItemEnabled(int item) const {
  return item >= 0 && item < static_cast<int>(m_looks.size()) &&
         m_looks[static_cast<std::size_t>(item)].enabled;
}

void CXListCtrlEx::SetCellSelection(bool cells) {
  m_cellSelection = cells;
  // Switching modes drops the selected cell, so a cell from the other mode is never drawn
  // highlighted.
  m_cellRow = m_cellColumn = -1;
  Invalidate();
}

void CXListCtrlEx::DrawItem(platform::DeviceContext& dc, const platform::ReportItemDraw& item) {
  const RowLook* look = LookOf(item.item);
  const bool ownColors = look != nullptr && look->ownColors;
  platform::ReportItemDraw shown = item;
  shown.background = ownColors ? look->background : m_colors.background;
  shown.text = ownColors ? look->text : m_colors.text;
  dc.FillRect(item.rect, shown.background);
  // In cell mode the list's row selection is not painted; only m_cellRow and m_cellColumn
  // highlight.
  const bool rowSelected = !m_cellSelection && (item.state & platform::LVIS_SELECTED) != 0;
  if (rowSelected) {
    dc.FillRect(item.rect, m_colors.highlight);
    shown.text = m_colors.highlightText;
  }
  // Disabled grey overrides both the row's own text colour and the highlight text colour.
  if (look != nullptr && !look->enabled) shown.text = m_colors.disabledText;
  const platform::Rect area = ItemArea();
  for (int s = 0; s < GetColumnCount(); ++s) {
    const platform::Rect cell = GetSubItemRect(item.item, s);
    // Cells wholly outside the visible item area are skipped; partly visible ones are still drawn.
    if (cell.right <= area.left || cell.left >= area.right) continue;
    platform::ReportItemDraw cellItem = shown;
    if (m_cellSelection && item.item == m_cellRow && s == m_cellColumn) {
      dc.FillRect(cell, m_colors.highlight);
      // A disabled row keeps its grey text even in the highlighted cell.
      if (look == nullptr || look->enabled) cellItem.text = m_colors.highlightText;
    }
    DrawSubItem(dc, cellItem, s, cell);
  }
}

void CXListCtrlEx::OnLButtonDown(platform::Point point, std::uint32_t keyState) {
  // The base handler runs first, so the list's own selection changes before the cell and the
  // notification are updated.
  ReportList::OnLButtonDown(point, keyState);
  int column = -1;
  const int item = HitTest(point, &column);
  if (m_cellSelection && item >= 0) {
    // The previous cell's row is repainted so that its highlight is erased.
    if (m_cellRow >= 0) InvalidateRect(GetItemRect(m_cellRow));
    m_cellRow = item;
    m_cellColumn = column;
    InvalidateRect(GetItemRect(item));
  }
  // Posted whether or not a row was hit; off the rows, both wParam and lParam are -1.
  platform::PostToWindow(Parent(), kClick, static_cast<platform::WParam>(item >= 0 ? column : -1),
                         item);
  if (item < 0) return;
  m_pressed = true;
  m_pressedItem = item;
  platform::SetCapture(Handle());
  // The drag starts only if OnTimer finds the press still active after kDragDelayMs.
  platform::StartTimer(Handle(), kDragTimer, kDragDelayMs);
}

void CXListCtrlEx::OnLButtonUp(platform::Point, std::uint32_t) {
  if (!m_pressed) return;
  EndPress();
  // Releasing capture triggers OnCaptureChanged, whose EndPress only repeats the reset.
  if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
}

void CXListCtrlEx::OnCaptureChanged(platform::WindowHandle newCapture) {
  // Losing capture to another window ends the press, so a release outside the list cannot leave
  // the timer pending.
  if (newCapture != Handle()) EndPress();
}

void CXListCtrlEx::EndPress() {
  // Clearing m_dragging here also ends a drag begun by the timer.
  platform::StopTimer(Handle(), kDragTimer);
  m_pressed = false;
  m_dragging = false;
}

void CXListCtrlEx::OnTimer(std::uint64_t id) {
  // Any other timer belongs to the base list.
  if (id != kDragTimer) {
    ReportList::OnTimer(id);
    return;
  }
  // The timer is stopped first and m_dragging is checked, so LVN_BEGINDRAG is sent at most once
  // per press.
  platform::StopTimer(Handle(), kDragTimer);
  if (!m_pressed || m_dragging) return;
  m_dragging = true;
  platform::ListViewNotify notify{};
  notify.item = m_pressedItem;
  // Subitem -1: the drag concerns the whole row.
  notify.subItem = -1;
  notify.itemData = GetItemData(m_pressedItem);
  NotifyParent(notify.hdr, platform::LVN_BEGINDRAG);
}

void CXListCtrlEx::OnLButtonDblClk(platform::Point point, std::uint32_t keyState) {
  ReportList::OnLButtonDblClk(point, keyState);
  // wParam carries the row under the point (negative off the rows); lParam is 0.
  platform::PostToWindow(Parent(), kDoubleClick, static_cast<platform::WParam>(HitTest(point)), 0);
}

}  // namespace controls
