/*
 * Draws every row of the list itself and adds hover lighting, icons chosen by each row's data, a
 * right-click notice and an in-place edit row. OnPaint walks the visible rows in a memory context,
 * gives each one selected, focus, hot and disabled flags, and hands it to DrawItem. DrawItem
 * places the row's parts with ListItemLayout, using a character width measured once per paint.
 * Mouse moves keep the hover row and repaint only the rows that change. StartInPlaceEdit opens a
 * RowEdit; when that edit hands the focus back, OnSetFocus calls FinishInPlaceEdit, which inserts
 * the typed text at the remembered index.
 */
#include "controls/ListBoxEx.h"

#include "controls/ListItemLayout.h"
#include "controls/MyMemDC.h"
#include "platform/InputFocus.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

constexpr std::uint32_t kInPlaceEditId = 1;

// The edit over a row: Enter or Escape hand the focus back to the list, which takes the text.
class RowEdit : public platform::Edit {
 public:
  ~RowEdit() override { Destroy(); }

 protected:
  // Handing the focus to the list is what ends an edit, because the list's OnSetFocus sees the
  // edit as the window that lost the focus. Escape does the same as Enter, so the typed text is
  // kept either way.
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override {
    if (virtualKey == platform::VK_RETURN || virtualKey == platform::VK_ESCAPE) {
      platform::SetFocus(Parent());
      return;
    }
    Edit::OnKeyDown(virtualKey, keyFlags);
  }
};

}  // namespace

CListBoxEx::~CListBoxEx() { Destroy(); }

bool CListBoxEx::Create(platform::WindowHandle parent, std::uint32_t id, const platform::Rect& rect,
                        std::uint32_t style) {
  // The list paints every row itself, so owner-drawn fixed rows are forced whatever style the
  // caller passes.
  return Control::Create(parent, id, rect, style | platform::LBS_OWNERDRAWFIXED);
}

bool CListBoxEx::OnCreate() {
  if (!ListBox::OnCreate()) return false;
  // Rows are kItemHeight high, and the in-place edit uses the same height so it covers one row
  // exactly.
  SetItemHeight(0, kItemHeight);
  return true;
}

std::unique_ptr<platform::ScrollBar> CListBoxEx::MakeScrollBar() {
  auto bar = std::make_unique<CSkinScrollBar>();
  // The raw pointer lets SetScrollBarSkin reach the bar; the returned unique_ptr hands ownership
  // to the list box.
  m_scrollBar = bar.get();
  return bar;
}

void CListBoxEx::SetScrollBarSkin(const platform::Bitmap& skin) {
  // A skin set before the bar exists is dropped.
  if (m_scrollBar != nullptr) m_scrollBar->SetBitmap(skin);
}

void CListBoxEx::SetHoverMode(bool hover) {
  m_hoverMode = hover;
  Invalidate();
}

void CListBoxEx::SetColors(const ListBoxExColors& colors) {
  m_colors = colors;
  Invalidate();
}

void CListBoxEx::SetIcon(std::uint64_t id, platform::Bitmap icon) {
  m_icons[id] = std::move(icon);
  Invalidate();
}

void CListBoxEx::SetNoMargin(bool noMargin) {
  m_noMargin = noMargin;
  Invalidate();
}

// One character place is the average width of the ten digits, e.g. 70 pixels for the ten gives 7.
// The result is cached until OnPaint clears it, and it is at least 1.
int CListBoxEx::PlaceWidth(platform::DeviceContext& dc) {
  if (m_placeWidth == 0) {
    constexpr std::u16string_view kDigits = u"0123456789";
    m_placeWidth =
        std::max(1, dc.MeasureText(kDigits, GetFont()).width / static_cast<int>(kDigits.size()));
  }
  return m_placeWidth;
}

void CListBoxEx::OnPaint() {
  platform::PaintDC paint(*this);
  CMyMemDC dc(paint);
  dc.FillRect(ClientRect(), m_colors.background);
  m_placeWidth = 0;  // measured again with the font of this paint
  const platform::Rect area = ItemArea();
  // Clipping to the item area keeps partly visible rows from drawing outside it.
  dc.IntersectClipRect(area);
  for (int i = 0; i < GetCount(); ++i) {
    const platform::Rect rect = GetItemRect(i);
    // Rows above the area are skipped, and the loop stops at the first row below it, since rows
    // run downward by index.
    if (rect.bottom <= area.top) continue;
    if (rect.top >= area.bottom) break;
    // itemState starts at 0 and gains one flag for each condition below; focus is marked only on
    // the selected row.
    platform::DrawItemInfo info{ControlId(), Handle(), i, 0, &dc, rect, GetItemData(i)};
    if (i == GetCurSel()) info.itemState |= platform::ODS_SELECTED;
    if (i == GetCurSel() && HasFocus()) info.itemState |= platform::ODS_FOCUS;
    if (i == m_hover) info.itemState |= platform::ODS_HOTLIGHT;
    if (!IsEnabled()) info.itemState |= platform::ODS_DISABLED;
    DrawItem(dc, info);
  }
}

void CListBoxEx::DrawItem(platform::DeviceContext& dc, const platform::DrawItemInfo& item) {
  const platform::Rect& rect = item.itemRect;
  const bool selected = (item.itemState & platform::ODS_SELECTED) != 0;
  // In hover mode the selection is not shown: the hot row is filled with the highlight and every
  // other row with the background.
  if (m_hoverMode) {
    const bool hot = (item.itemState & platform::ODS_HOTLIGHT) != 0;
    dc.FillRect(rect, hot ? m_colors.highlight : m_colors.background);
  } else if (selected) {
    // The fill starts 30 pixels in, which is the icon's left (5) plus its width (25), so the icon
    // keeps the background behind it.
    dc.FillRect(platform::Rect{rect.left + kHighlightLeft, rect.top, rect.right, rect.bottom},
                m_colors.highlight);
  }
  platform::ColorRef text = m_colors.text;
  // Disabled text wins because it is applied last; a selected row in an unfocused list keeps the
  // normal text colour.
  if (selected && (item.itemState & platform::ODS_FOCUS) != 0) text = m_colors.highlightText;
  if ((item.itemState & platform::ODS_DISABLED) != 0) text = m_colors.disabledText;

  // The row's data both picks the icon and switches the layout to two columns.
  const ListItemLayout layout = ListItemLayout::Compute(rect, GetText(item.itemId),
                                                        static_cast<std::uintptr_t>(item.itemData),
                                                        m_noMargin, PlaceWidth(dc));
  if (layout.drawIcon) {
    const auto icon = m_icons.find(item.itemData);
    // Data with no registered picture, or with an empty one, leaves the icon place blank.
    if (icon != m_icons.end() && !icon->second.IsEmpty()) {
      dc.AlphaBlend(layout.icon, icon->second, icon->second.Bounds());
    }
  }
  const unsigned line = platform::kTextSingleLine | platform::kTextVCenter;
  dc.DrawText(layout.first, layout.firstRect, GetFont(), text, line);
  if (layout.twoColumns) {
    dc.DrawText(layout.second, layout.secondRect, GetFont(), text, line | platform::kTextRight);
  }
}

// Only the old and the new hot rows are invalidated, so the lighting moves without repainting the
// whole list; LB_ERR stands for no row.
void CListBoxEx::SetHover(int index) {
  if (index == m_hover) return;
  if (m_hover != platform::LB_ERR) InvalidateRect(GetItemRect(m_hover));
  m_hover = index;
  if (m_hover != platform::LB_ERR) InvalidateRect(GetItemRect(m_hover));
}

void CListBoxEx::OnMouseMove(platform::Point point, std::uint32_t keyState) {
  SetHover(ItemFromPoint(point));
  ListBox::OnMouseMove(point, keyState);
}

void CListBoxEx::OnMouseLeave() {
  SetHover(platform::LB_ERR);
  ListBox::OnMouseLeave();
}

void CListBoxEx::OnLButtonDown(platform::Point point, std::uint32_t keyState) {
  // Read-only lists pass no clicks on, so the mouse cannot change the selection.
  if (!m_readOnly) ListBox::OnLButtonDown(point, keyState);
}

void CListBoxEx::OnLButtonDblClk(platform::Point point, std::uint32_t keyState) {
  if (!m_readOnly) ListBox::OnLButtonDblClk(point, keyState);
}

void CListBoxEx::OnRButtonUp(platform::Point point, std::uint32_t) {
  // Right clicks are ignored while an edit is open.
  if (m_readOnly || IsEditing()) return;
  const int index = ItemFromPoint(point);
  if (index == platform::LB_ERR) return;
  SetCurSel(index);
  if (m_notify != 0) {
    // The notify window also gets the row's data in lParam, while the parent gets 0.
    platform::PostToWindow(m_notify, kRightClick, static_cast<platform::WParam>(index),
                           static_cast<platform::LParam>(GetItemData(index)));
  } else {
    platform::PostToWindow(Parent(), kRightClick, static_cast<platform::WParam>(index), 0);
  }
}

void CListBoxEx::OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) {
  // Keys are dropped unless SetKeyboardInput(true) was called; m_keyboard starts false.
  if (m_keyboard) ListBox::OnKeyDown(virtualKey, keyFlags);
}

// Key releases never reach the base list.
void CListBoxEx::OnKeyUp(std::uint32_t, std::uint32_t) {}

bool CListBoxEx::StartInPlaceEdit(int index, std::u16string_view text) {
  // Only one edit may be open at a time; index may run from -1 to GetCount(), and both ends place
  // the edit below the last row.
  if (IsEditing() || index < -1 || index > GetCount()) return false;
  m_editIndex = index;
  const int row = index == -1 ? GetCount() : index;
  const platform::Rect area = ItemArea();
  // The edit's top is the row's own top, or else the last row's bottom, or else the area's top
  // when the list is empty. For example, with three rows and index -1, row is 3 and the edit sits
  // under row 2.
  const int top = row < GetCount() ? GetItemRect(row).top
                  : GetCount() > 0 ? GetItemRect(GetCount() - 1).bottom
                                   : area.top;
  auto edit = std::make_unique<RowEdit>();
  if (!edit->Create(Handle(), kInPlaceEditId,
                    platform::Rect{area.left, top, area.right, top + kItemHeight},
                    platform::WS_VISIBLE)) {
    return false;
  }
  edit->SetFont(GetFont());
  edit->SetText(text);
  // The edit is stored only after it was created, so IsEditing is true only while a live edit
  // exists.
  m_edit = std::move(edit);
  platform::SetFocus(m_edit->Handle());
  return true;
}

void CListBoxEx::OnSetFocus(platform::WindowHandle previous) {
  ListBox::OnSetFocus(previous);
  // Only a focus change that comes from the edit finishes it; focus arriving from anywhere else
  // leaves the edit open.
  if (m_edit && previous == m_edit->Handle()) FinishInPlaceEdit();
}

void CListBoxEx::FinishInPlaceEdit() {
  // The text is copied before the edit window is destroyed.
  const std::u16string text = m_edit->Text();
  m_edit.reset();
  if (!text.empty()) InsertString(m_editIndex, text);
  m_editIndex = -1;
  Invalidate();
}

}  // namespace controls
