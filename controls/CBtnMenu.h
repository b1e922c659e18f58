#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/BMPMENUINFO.h"
#include "controls/ButtonImages.h"
#include "controls/CBitmapBtn.h"
#include "controls/CBitmapListBtn.h"
#include "controls/MenuLayout.h"
#include "controls/MenuNotification.h"
#include "controls/SkinScrollBar.h"
#include "platform/Window.h"

namespace controls {

// A skinned popup menu: one row button per visible item, cut from the menu's images
// stretched to its height, a skinned scroll bar when the items outnumber the rows, optional
// header and footer buttons, and submenus that open on hover. It tells its owner about a
// chosen item with kMenuItemNotification, and closes when it loses the activation or the
// user presses Escape.
class CBtnMenu : public platform::Window {
 public:
  // The header and footer buttons' own pictures: normal, hover, pressed, disabled.
  using EdgeImages = std::array<std::string, 4>;

  CBtnMenu();
  ~CBtnMenu() override;

  void SetOwner(platform::WindowHandle owner) { m_owner = owner; }
  platform::WindowHandle MenuOwner() const { return m_owner; }
  // The images' paths; the mask (may be empty) gives the menu its outline. Per-item images
  // are each row's own picture instead of a whole menu to cut rows from.
  void SetImages(std::string normal, std::string hover, std::string pressed, std::string disabled,
                 std::string mask, bool perItem = false);
  // The scroll bar's skin: 9 x 3 cells.
  void SetScrollBarSkin(std::string path) { m_look.scrollBarSkin = std::move(path); }
  // `value` goes to the owner in the high word of lParam when the button is clicked.
  void SetHeader(EdgeImages images, int value);
  void SetFooter(EdgeImages images, int value);

  void AddItem(std::u16string_view text, std::int32_t id, std::int32_t icon = 0,
               bool enabled = true);
  void AddItem(BMPMENUINFO item) { m_items.push_back(std::move(item)); }
  const std::vector<BMPMENUINFO>& Items() const { return m_items; }
  std::vector<BMPMENUINFO>& Items() { return m_items; }

  void SetNumbering(bool numbering) { m_numbering = numbering; }
  void SetMaxRows(int rows) { m_look.maxRows = rows; }
  void SetRowHeight(int height) { m_look.rowHeight = height; }
  void SetMargins(int side, int top);
  void SetAlignment(int alignment) { m_look.alignment = alignment; }
  // Where the rows' texts start, from their left edge.
  void SetTextOffset(int offset) { m_look.textOffset = offset; }
  void SetFontFace(std::u16string_view face) { m_look.fontFace = face; }
  void SetFontHeight(int height) { m_look.fontHeight = height; }
  // The item shown checked (-1: none).
  void SetHighlight(int item);
  int Highlight() const { return m_highlight; }

  // Lays the menu out and shows it with its top-left corner at `screen`, active and with the
  // keyboard focus. False when the window could not be made.
  bool ShowAt(platform::Point screen);
  // Closes the open submenu and the menu itself.
  void Close();

  const MenuLayout& Layout() const { return m_layout; }
  int ScrollOffset() const { return m_offset; }
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  CBitmapListBtn& Row(int row);
  CBitmapBtn* HeaderButton() { return m_header.get(); }
  CBitmapBtn* FooterButton() { return m_footer.get(); }
  CSkinScrollBar& ScrollBar() { return m_scrollBar; }
  CBtnMenu* OpenSubmenu() { return m_submenu.get(); }

  // Moves the first shown item as a vertical scroll command does.
  void Scroll(std::uint32_t code, int thumbPosition = 0);

 protected:
  void OnPaint() override;
  bool OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle control) override;
  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnActivate(std::uint32_t state, platform::WindowHandle other) override;
  void OnClose() override;
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override;
  void OnDestroy() override;

 private:
  struct EdgeButton {
    EdgeImages images;
    int value = 0;
    bool wanted = false;
  };

  bool Open(platform::Point screen, platform::WindowHandle owner);
  bool LoadImages();
  std::unique_ptr<CBitmapBtn> MakeEdgeButton(const EdgeButton& edge, const platform::Rect& rect,
                                             std::uint32_t id);
  void FillRows();
  void HoverRow(int row);
  void ChooseItem(int item);
  void MoveHighlight(int step);
  void CloseSubmenu();
  void Notify(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
  CBtnMenu& Root();
  bool InMenuChain(platform::WindowHandle window);

  // What a submenu takes over from its menu: the pictures and how the rows are laid out
  // and written.
  struct Look {
    std::array<std::string, 4> imagePaths;
    std::string maskPath;
    bool perItem = false;
    std::string scrollBarSkin;
    int maxRows = 8;
    int rowHeight = 0;
    int sideMargin = 0;
    int topMargin = 0;
    int alignment = CBitmapBtn::kAlignLeft;
    int textOffset = 0;
    std::u16string fontFace;
    int fontHeight = -1;
  };

  std::vector<BMPMENUINFO> m_items;
  Look m_look;
  EdgeButton m_headerSpec, m_footerSpec;
  bool m_numbering = false;
  int m_highlight = -1;
  platform::WindowHandle m_owner = 0;

  // A submenu knows its parent and the parent's item it belongs to.
  CBtnMenu* m_parentMenu = nullptr;
  int m_indexInParent = 0;

  std::array<platform::Bitmap, 4> m_sourceImages;  // as loaded: normal, hover, ...
  std::array<platform::Bitmap, 4> m_stretched;     // the menu's height
  MenuLayout m_layout;
  int m_offset = 0;
  std::vector<std::unique_ptr<CBitmapListBtn>> m_rows;
  std::unique_ptr<CBitmapBtn> m_header, m_footer;
  CSkinScrollBar m_scrollBar;
  std::unique_ptr<CBtnMenu> m_submenu;
  int m_submenuItem = -1;
};

}  // namespace controls
