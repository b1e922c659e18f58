#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "controls/SkinScrollBar.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/graphics/Bitmap.h"

namespace controls {

// The colours a CListBoxEx draws with; the defaults are the desktop's usual ones.
struct ListBoxExColors {
  platform::ColorRef background = platform::Rgb(255, 255, 255);
  platform::ColorRef text = platform::Rgb(0, 0, 0);
  platform::ColorRef highlight = platform::Rgb(0, 120, 215);
  platform::ColorRef highlightText = platform::Rgb(255, 255, 255);
  platform::ColorRef disabledText = platform::Rgb(160, 160, 160);
};

// An owner-drawn list of 20-pixel rows. In selection mode the selected row is lit from the
// icon's right edge on; in hover mode the row under the mouse is lit instead. A row whose
// data is not 0 shows the icon registered for that number (data 1: none, its place kept)
// and its text in two columns (ListItemLayout). A right click selects the row under the
// mouse and posts kRightClick to the notify window with (index, data), or to the parent
// with (index, 0). Read-only lists ignore clicks; keys reach the list only when keyboard
// input is allowed. An in-place edit adds a typed row where it was opened.
class CListBoxEx : public platform::ListBox {
 public:
  static constexpr std::uint32_t kRightClick = 13312;
  static constexpr int kItemHeight = 20;
  static constexpr int kHighlightLeft = 30;

  ~CListBoxEx() override;

  // Creates the owner-drawn list (LBS_OWNERDRAWFIXED is added to `style`).
  bool Create(platform::WindowHandle parent, std::uint32_t id, const platform::Rect& rect,
              std::uint32_t style);

  void SetHoverMode(bool hover);
  bool IsHoverMode() const { return m_hoverMode; }
  void SetColors(const ListBoxExColors& colors);
  // The picture drawn for rows whose data is `id`, 25 x 16 (alpha kept).
  void SetIcon(std::uint64_t id, platform::Bitmap icon);
  void SetNoMargin(bool noMargin);
  // Draws the list's scroll bar from a scroll bar skin (see ScrollBarSkin).
  void SetScrollBarSkin(const platform::Bitmap& skin);
  void SetNotifyWindow(platform::WindowHandle window) { m_notify = window; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  void SetKeyboardInput(bool allowed) { m_keyboard = allowed; }
  // The row under the mouse, or LB_ERR.
  int HoverItem() const { return m_hover; }

  // Opens an edit over row `index` (-1: below the last row) with `text`; when the focus
  // comes back to the list, the typed text becomes a new row there (nothing when empty).
  bool StartInPlaceEdit(int index, std::u16string_view text = {});
  bool IsEditing() const { return m_edit != nullptr; }
  platform::Edit* InPlaceEdit() { return m_edit.get(); }

 protected:
  bool OnCreate() override;
  std::unique_ptr<platform::ScrollBar> MakeScrollBar() override;
  void OnPaint() override;
  void DrawItem(platform::DeviceContext& dc, const platform::DrawItemInfo& item) override;
  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(platform::Point point, std::uint32_t keyState) override;
  void OnRButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnKeyUp(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnSetFocus(platform::WindowHandle previous) override;

 private:
  void SetHover(int index);
  void FinishInPlaceEdit();
  int PlaceWidth(platform::DeviceContext& dc);

  ListBoxExColors m_colors;
  std::map<std::uint64_t, platform::Bitmap> m_icons;
  bool m_hoverMode = false;
  bool m_noMargin = false;
  bool m_readOnly = false;
  bool m_keyboard = false;
  int m_hover = platform::LB_ERR;
  int m_placeWidth = 0;
  platform::WindowHandle m_notify = 0;
  std::unique_ptr<platform::Edit> m_edit;
  CSkinScrollBar* m_scrollBar = nullptr;  // owned by the list box
  int m_editIndex = -1;
};

}  // namespace controls
