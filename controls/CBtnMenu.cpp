/*
 * A skinned popup menu window. Open loads the four state images and asks LayOutMenu for the
 * window, row, header, footer and scroll bar rectangles. It stretches the images to the window
 * height, then creates one MenuRow per visible row, the optional edge buttons and the scroll bar.
 * FillRows maps each row to the item at m_offset plus the row, and every scroll, highlight change
 * or key move runs it again. Clicks arrive in OnCommand by child id, and results go out through
 * Notify to the parent menu or the owner. Hovering an item with a submenu opens a child CBtnMenu
 * beside it, and Root, InMenuChain and OnActivate close the whole chain together.
 */
#include "controls/CBtnMenu.h"

#include <algorithm>

#include "controls/MaskRegion.h"
#include "controls/ResourceBitmap.h"
#include "controls/SkinImage.h"
#include "controls/SliceStretch.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlMessages.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

// Child ids: rows take kFirstRowId plus their row number, and the three fixed ids below 1000 keep
// the edge buttons and scroll bar out of the rows' range that OnCommand tests.
constexpr std::uint32_t kFirstRowId = 1000;
constexpr std::uint32_t kHeaderId = 990;
constexpr std::uint32_t kFooterId = 991;
constexpr std::uint32_t kScrollBarId = 992;
// Enabled items are written in black, disabled ones in grey; FillRows uses the same colour for
// both text states.
constexpr platform::ColorRef kItemText = platform::Rgb(0, 0, 0);
constexpr platform::ColorRef kGreyItemText = platform::Rgb(128, 128, 128);
// The submenu arrow stands this far left of the row's right edge; item icons at (0, 2).
constexpr int kArrowFromRight = 19;
constexpr platform::Point kItemIconAt{0, 2};

// A row passes the keys to its menu, which moves the highlight.
class MenuRow final : public CBitmapListBtn {
 public:
  // The row's window is destroyed while the derived object still exists.
  ~MenuRow() override { Destroy(); }

 protected:
  // Sent rather than posted, so the menu's OnKeyDown runs before the row's handler returns,
  // whichever row holds the focus.
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override {
    platform::SendToWindow(Parent(), platform::WM_KEYDOWN, virtualKey,
                           platform::PackKeyData(keyFlags));
  }
};

}  // namespace

CBtnMenu::CBtnMenu() = default;

// OnDestroy releases the rows, scroll bar, edge buttons and submenu along with the window.
CBtnMenu::~CBtnMenu() { Destroy(); }

// Only the paths are stored; the pictures are loaded on the next Open, in the order normal, hover,
// pressed, disabled, which matches the indexes of m_sourceImages and m_stretched.
void CBtnMenu::SetImages(std::string normal, std::string hover, std::string pressed,
                         std::string disabled, std::string mask, bool perItem) {
  m_look.imagePaths = {std::move(normal), std::move(hover), std::move(pressed),
                       std::move(disabled)};
  m_look.maskPath = std::move(mask);
  m_look.perItem = perItem;
}

// Marks the header as wanted; it is made only if its normal picture loads, since Open takes its
// height from that picture.
void CBtnMenu::SetHeader(EdgeImages images, int value) {
  m_headerSpec = {std::move(images), value, true};
}

void CBtnMenu::SetFooter(EdgeImages images, int value) {
  m_footerSpec = {std::move(images), value, true};
}

// The enabled flag is kept as 1 or 0 and only decides the text colour in FillRows.
void CBtnMenu::AddItem(std::u16string_view text, std::int32_t id, std::int32_t icon, bool enabled) {
  BMPMENUINFO item;
  item.SetText(text);
  item.id = id;
  item.icon = icon;
  item.enabled = enabled ? 1 : 0;
  m_items.push_back(std::move(item));
}

void CBtnMenu::SetMargins(int side, int top) {
  m_look.sideMargin = side;
  m_look.topMargin = top;
}

// Before the window exists the value is only stored and takes effect when Open calls FillRows.
// This does not scroll, so a highlighted item outside the shown rows is checked without being
// visible.
void CBtnMenu::SetHighlight(int item) {
  m_highlight = item;
  if (Handle() != 0) FillRows();
}

// at() throws std::out_of_range for a row outside 0 to RowCount() - 1.
CBitmapListBtn& CBtnMenu::Row(int row) { return *m_rows.at(static_cast<std::size_t>(row)); }

// Owned by m_owner. Activating and focusing the menu lets OnKeyDown get the arrow keys, and lets
// OnActivate close it once another window takes the activation.
bool CBtnMenu::ShowAt(platform::Point screen) {
  if (!Open(screen, m_owner)) return false;
  platform::SetActiveWindow(Handle());
  platform::SetFocus(Handle());
  return true;
}

// Each slot is emptied first, so an image whose path is now empty does not keep an old picture.
// Returns whether the normal picture is present.
bool CBtnMenu::LoadImages() {
  for (std::size_t i = 0; i < m_look.imagePaths.size(); ++i) {
    m_sourceImages[i].Reset();
    if (!m_look.imagePaths[i].empty()) LoadSkinImage(m_look.imagePaths[i], m_sourceImages[i]);
  }
  return !m_sourceImages[0].IsEmpty();
}

// Loads the edge's own four pictures and cuts them per button from a rectangle at the origin with
// the button's size, so each picture is used whole rather than cut at the button's place in the
// menu. Returns nullptr if the button window cannot be made.
std::unique_ptr<CBitmapBtn> CBtnMenu::MakeEdgeButton(const EdgeButton& edge,
                                                     const platform::Rect& rect, std::uint32_t id) {
  auto button = std::make_unique<CBitmapBtn>();
  std::array<platform::Bitmap, 4> images;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!edge.images[i].empty()) LoadSkinImage(edge.images[i], images[i]);
  }
  if (!button->CreateButton(rect, Handle(), id)) return nullptr;
  PageImages own;
  own.perButton = true;
  for (std::size_t i = 0; i < images.size(); ++i) own.pages[i] = &images[i];
  button->SetImages(CutButtonImages(own, platform::Rect{0, 0, rect.Width(), rect.Height()}));
  return button;
}

bool CBtnMenu::Open(platform::Point screen, platform::WindowHandle owner) {
  // Closing first rebuilds the menu from scratch, so rows from an earlier opening are not kept
  // beside the new ones.
  if (Handle() != 0) Close();
  LoadImages();
  // An edge's height is that of its normal picture: a wanted header with a 200 x 24 picture gives
  // 24. Unwanted or unloadable edges give 0, and Open then makes no button for them.
  const auto edgeHeight = [](const EdgeButton& edge) {
    platform::Bitmap normal;
    platform::Size size;
    return edge.wanted && LoadSkinImage(edge.images[0], normal, &size) ? size.height : 0;
  };
  MenuMeasures measures;
  measures.image = m_sourceImages[0].Size();
  measures.rowHeight = m_look.rowHeight;
  measures.sideMargin = m_look.sideMargin;
  measures.topMargin = m_look.topMargin;
  measures.headerHeight = edgeHeight(m_headerSpec);
  measures.footerHeight = edgeHeight(m_footerSpec);
  measures.itemCount = static_cast<int>(m_items.size());
  measures.maxRows = m_look.maxRows;
  // The layout decides the window size, how many rows are shown and whether the scroll bar is
  // visible.
  m_layout = LayOutMenu(measures);
  const int height = m_layout.window.height;
  // A picture already as tall as the window is copied. Otherwise it is stretched by slices that
  // keep topMargin, so a 300-pixel picture fits a 180-pixel menu.
  for (std::size_t i = 0; i < m_stretched.size(); ++i) {
    m_stretched[i] = m_sourceImages[i].Height() == height
                         ? m_sourceImages[i].Clone()
                         : StretchBySlices(m_sourceImages[i], height, m_look.topMargin);
  }
  const platform::Rect where{screen.x, screen.y, screen.x + m_layout.window.width,
                             screen.y + height};
  // An untitled topmost tool window owned by `owner`.
  if (!Create(u"", where, 0, owner, 0, platform::WS_EX_TOPMOST | platform::WS_EX_TOOLWINDOW))
    return false;
  // The mask is stretched the same way as the pictures so the outline matches them. When no mask
  // or region results, the window keeps its rectangular shape.
  if (!m_look.maskPath.empty()) {
    platform::Bitmap mask;
    if (LoadSkinImage(m_look.maskPath, mask)) {
      const platform::Bitmap shaped = mask.Height() == height
                                          ? std::move(mask)
                                          : StretchBySlices(mask, height, m_look.topMargin);
      if (std::optional<platform::Region> region = RegionFromMask(shaped))
        SetRegion(std::make_shared<platform::Region>(std::move(*region)));
    }
  }
  if (measures.headerHeight > 0)
    m_header = MakeEdgeButton(m_headerSpec, m_layout.header, kHeaderId);
  if (measures.footerHeight > 0)
    m_footer = MakeEdgeButton(m_footerSpec, m_layout.footer, kFooterId);

  // With per-item images each row is cut from the unstretched source pictures as its own picture.
  // Otherwise each row is cut from the stretched whole-menu pictures at the row's rectangle.
  PageImages cut;
  cut.perButton = m_look.perItem;
  for (std::size_t i = 0; i < cut.pages.size(); ++i)
    cut.pages[i] = m_look.perItem ? &m_sourceImages[i] : &m_stretched[i];
  for (int row = 0; row < m_layout.visibleRows; ++row) {
    auto button = std::make_unique<MenuRow>();
    const platform::Rect rect = m_layout.Row(row);
    // Row ids run consecutively from kFirstRowId, which OnCommand relies on to turn an id back
    // into a row.
    if (!button->CreateButton(rect, Handle(), kFirstRowId + static_cast<std::uint32_t>(row)))
      return false;
    button->SetImages(CutButtonImages(cut, rect));
    button->SetAlignment(m_look.alignment);
    if (!m_look.fontFace.empty()) button->SetFontFace(m_look.fontFace);
    if (m_look.fontHeight != -1) button->SetFontHeight(m_look.fontHeight);
    m_rows.push_back(std::move(button));
  }
  // An offset left from an earlier opening or a shorter item list is pulled back into range for
  // the new row count.
  m_offset = ClampScrollOffset(m_offset, static_cast<int>(m_items.size()), m_layout.visibleRows);
  // The bar is always created but shown only when the layout calls for it, so Scroll can always
  // update it.
  if (!m_scrollBar.Create(
          Handle(), kScrollBarId, m_layout.scrollBar,
          platform::SBS_VERT | (m_layout.scrollBarShown ? platform::WS_VISIBLE : 0)))
    return false;
  platform::Bitmap skin;
  if (!m_look.scrollBarSkin.empty() && LoadSkinImage(m_look.scrollBarSkin, skin)) {
    m_scrollBar.SetBitmap(skin);
    m_scrollBar.SetWindowRect(m_layout.scrollBar);
  }
  // Range 0 to count - 1 with a page of visibleRows: 12 items in 8 rows give 0..11 with a page of
  // 8, and the thumb starts at the current offset.
  m_scrollBar.SetScrollInfo(
      {0, static_cast<int>(m_items.size()) - 1, m_layout.visibleRows, m_offset});
  FillRows();
  Show(platform::SW_SHOW);
  return true;
}

// Row r shows item m_offset + r. Items with empty text hide their row. Numbers are 1-based, and
// the checked row marks the highlighted item.
void CBtnMenu::FillRows() {
  m_offset = ClampScrollOffset(m_offset, static_cast<int>(m_items.size()), m_layout.visibleRows);
  for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
    CBitmapListBtn& button = *m_rows[static_cast<std::size_t>(row)];
    const int index = m_offset + row;
    const BMPMENUINFO& item = m_items[static_cast<std::size_t>(index)];
    button.SetCaption(item.Text(), m_look.textOffset, TextSide::kLeft);
    button.SetVisible(!item.Text().empty());
    button.SetIndex(m_numbering ? index + 1 : -1);
    button.SetTooltip(item.Text());
    if (item.hasSubmenu != 0) {
      // The arrow is placed kArrowFromRight from the row's right edge and centred vertically: for
      // a 200-pixel-wide row its x is 181.
      button.SetIcon(kSubmenuArrowBitmap, {m_layout.rowWidth - kArrowFromRight,
                                           (m_layout.rowHeight - kSubmenuArrowHeight) / 2});
    } else {
      button.SetIcon(item.icon, kItemIconAt);
    }
    const platform::ColorRef text = item.enabled != 0 ? kItemText : kGreyItemText;
    button.SetTextColours(text, text);
    button.SetChecked(index == m_highlight);
  }
}

// ScrollOffsetAfter turns the scroll code and thumb position into a new first item. The rows are
// refilled, and the bar's thumb follows if the bar exists.
void CBtnMenu::Scroll(std::uint32_t code, int thumbPosition) {
  m_offset = ScrollOffsetAfter(code, thumbPosition, m_offset, static_cast<int>(m_items.size()),
                               m_layout.visibleRows);
  FillRows();
  if (m_scrollBar.Handle() != 0) m_scrollBar.SetScrollPos(m_offset);
}

// Only the stretched normal picture is painted here; the child buttons draw the rows over it.
void CBtnMenu::OnPaint() {
  platform::PaintDC dc(*this);
  dc.Blit({0, 0}, m_stretched[0]);
}

// Posted, not sent. A submenu reports to its parent menu, which rewrites the message in OnMessage
// and passes it up again until the root posts it to its owner.
void CBtnMenu::Notify(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  platform::PostToWindow(m_parentMenu != nullptr ? m_parentMenu->Handle() : m_owner, message,
                         wParam, lParam);
}

// Out-of-range items, including the -1 of no highlight, and submenu items send nothing. wParam
// packs the menu's index in its parent with the item's row in view: at offset 3, item 5 is row 2.
// lParam packs 0 with the item's id.
void CBtnMenu::ChooseItem(int item) {
  if (item < 0 || item >= static_cast<int>(m_items.size())) return;
  const BMPMENUINFO& chosen = m_items[static_cast<std::size_t>(item)];
  if (chosen.hasSubmenu != 0) return;
  Notify(
      kMenuItemNotification,
      platform::PackWords(static_cast<std::uint32_t>(m_indexInParent),
                          static_cast<std::uint32_t>(item - m_offset)),
      static_cast<platform::LParam>(platform::PackWords(0, static_cast<std::uint32_t>(chosen.id))));
}

// Only button clicks count. An edge button reports its value, with kMenuFooterFlag added for the
// footer, and scrolls a line: up for the header, down for the footer. Ids outside the row range
// return false so the base handling sees them.
bool CBtnMenu::OnCommand(std::uint32_t id, std::uint32_t code, platform::WindowHandle) {
  if (code != platform::BN_CLICKED) return false;
  const auto indexWord = static_cast<std::uint32_t>(m_indexInParent);
  if (id == kHeaderId || id == kFooterId) {
    const bool footer = id == kFooterId;
    const EdgeButton& edge = footer ? m_footerSpec : m_headerSpec;
    Notify(kMenuEdgeNotification, indexWord + (footer ? kMenuFooterFlag : 0),
           static_cast<platform::LParam>(
               platform::PackWords(0, static_cast<std::uint32_t>(edge.value))));
    Scroll(footer ? platform::SB_LINEDOWN : platform::SB_LINEUP);
    return true;
  }
  if (id < kFirstRowId || id >= kFirstRowId + m_rows.size()) return false;
  ChooseItem(m_offset + static_cast<int>(id - kFirstRowId));
  return true;
}

// The first row reporting hover is treated as hovered. When none does, nothing changes and an open
// submenu stays open.
void CBtnMenu::OnMouseMove(platform::Point, std::uint32_t) {
  for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
    if (m_rows[static_cast<std::size_t>(row)]->IsHover()) {
      HoverRow(row);
      return;
    }
  }
}

// A submenu of a different item is closed first. A new one opens only for an item with a submenu
// when none is open. It copies this menu's items and look, but not its header, footer, numbering
// or highlight. It is placed at this menu's right edge, level with the row, and is recorded only
// if it opens.
void CBtnMenu::HoverRow(int row) {
  const int item = m_offset + row;
  if (m_submenu != nullptr && m_submenuItem != item) CloseSubmenu();
  const BMPMENUINFO& hovered = m_items[static_cast<std::size_t>(item)];
  if (hovered.hasSubmenu == 0 || m_submenu != nullptr) return;
  auto submenu = std::make_unique<CBtnMenu>();
  submenu->m_parentMenu = this;
  submenu->m_indexInParent = item;
  submenu->m_items = hovered.submenu;
  submenu->m_look = m_look;
  const platform::Rect rowRect = m_layout.Row(row);
  const platform::Point at = ClientToScreen({m_layout.window.width, rowRect.top});
  if (!submenu->Open(at, Handle())) return;
  m_submenu = std::move(submenu);
  m_submenuItem = item;
}

// Close on the submenu closes its own submenu first, so the whole chain below this menu goes.
void CBtnMenu::CloseSubmenu() {
  if (m_submenu != nullptr) m_submenu->Close();
  m_submenu.reset();
  m_submenuItem = -1;
}

// Submenus are closed before this window is destroyed.
void CBtnMenu::Close() {
  CloseSubmenu();
  Destroy();
}

void CBtnMenu::OnClose() { Close(); }

// Moves `step` items with wrap-around and skips items with empty text, trying at most count items.
// With no highlight it starts at the first item going down or the last going up. Adding count
// keeps the index non-negative: with 5 items, step -1 from 0 gives (0 - 1 + 5) % 5 = 4. The offset
// then moves just enough to show the item.
void CBtnMenu::MoveHighlight(int step) {
  const int count = static_cast<int>(m_items.size());
  if (count == 0) return;
  int item = m_highlight;
  for (int tried = 0; tried < count; ++tried) {
    item = item < 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
    if (!m_items[static_cast<std::size_t>(item)].Text().empty()) break;
  }
  // Reached only when every tried item has empty text; the highlight then stays where it was.
  if (m_items[static_cast<std::size_t>(item)].Text().empty()) return;
  m_highlight = item;
  if (item < m_offset) m_offset = item;
  if (item >= m_offset + m_layout.visibleRows) m_offset = item - m_layout.visibleRows + 1;
  FillRows();
}

void CBtnMenu::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  switch (virtualKey) {
    case platform::VK_UP:
      MoveHighlight(-1);
      break;
    case platform::VK_DOWN:
      MoveHighlight(1);
      break;
    case platform::VK_RETURN:
      // Return on a highlighted submenu item opens the submenu at its row. Otherwise it chooses
      // the item, which does nothing when no item is highlighted.
      if (m_highlight >= 0 && m_items[static_cast<std::size_t>(m_highlight)].hasSubmenu != 0) {
        HoverRow(m_highlight - m_offset);
      } else {
        ChooseItem(m_highlight);
      }
      break;
    case platform::VK_ESCAPE:
      // Later: the key may have come through one of the rows this destroys.
      platform::PostToWindow(Handle(), platform::WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// Follows parent pointers up to the menu with no parent.
CBtnMenu& CBtnMenu::Root() {
  CBtnMenu* menu = this;
  while (menu->m_parentMenu != nullptr) menu = menu->m_parentMenu;
  return *menu;
}

// Walks from the root down the chain of open submenus. A null handle never matches.
bool CBtnMenu::InMenuChain(platform::WindowHandle window) {
  for (CBtnMenu* menu = &Root(); menu != nullptr; menu = menu->m_submenu.get()) {
    if (window != 0 && menu->Handle() == window) return true;
  }
  return false;
}

void CBtnMenu::OnActivate(std::uint32_t state, platform::WindowHandle other) {
  // Activation moving into another menu of the same chain, such as an opened submenu, keeps the
  // menus open. Moving anywhere else closes the chain from its root.
  if (state == platform::WA_INACTIVE && !InMenuChain(other)) Root().Close();
}

platform::LParam CBtnMenu::OnMessage(std::uint32_t message, platform::WParam wParam,
                                     platform::LParam lParam) {
  switch (message) {
    case platform::WM_VSCROLL:
      // From the scroll bar: the low word is the scroll code and the high word the thumb position.
      Scroll(platform::LowWord(wParam), static_cast<int>(platform::HighWord(wParam)));
      return 0;
    case kMenuItemNotification:
    case kMenuEdgeNotification: {
      // A notice posted up from a submenu is rewritten against this menu's items and passed on
      // toward the owner.
      const MenuNotice passed = RewriteSubmenuNotice({message, wParam, lParam}, m_items);
      Notify(passed.message, passed.wParam, passed.lParam);
      return 0;
    }
    default:
      return Window::OnMessage(message, wParam, lParam);
  }
}

// Tears down every child window and button. Items, look and scroll offset are kept, so a later
// Open can rebuild the menu.
void CBtnMenu::OnDestroy() {
  if (m_submenu != nullptr) m_submenu->Destroy();
  m_submenu.reset();
  m_submenuItem = -1;
  m_rows.clear();
  m_scrollBar.Destroy();
  m_header.reset();
  m_footer.reset();
}

}  // namespace controls
