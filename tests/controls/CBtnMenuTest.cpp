/*
 * Drives a real CBtnMenu popup through the test scene's input and message pump, then checks its
 * rows, scroll bar, keyboard highlight, submenus and header and footer against what the owner page
 * receives. The fixture writes solid-colour PNG skins to a temporary folder and points the menu at
 * them, with the scene page as its owner. Each test then adds items, calls ShowAt and acts on the
 * shown windows. The helpers pump until idle after each mouse or key event, so every check sees
 * the menu after it has handled the whole event. Notices are read back from the scene, which
 * records what the owner page was sent.
 */
#include <gtest/gtest.h>

#include "ButtonScene.h"
#include "controls/CBtnMenu.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/ImageFile.h"
#include "tests/support/Pump.h"
#include "tests/support/TempFolder.h"

namespace controls {
namespace {

using platform::PackWords;
using platform::Point;
using testsupport::Delivery;

// Every state image is 160 by 24 pixels, so in these tests the rows are 24 pixels tall and the
// menu is 160 wide.
constexpr int kWidth = 160, kRowHeight = 24;

// Puts value in the high word and leaves the low word zero, which is the lParam shape a top-level
// menu sends with a chosen item's id.
platform::LParam HighWordParam(std::uint32_t value) {
  return static_cast<platform::LParam>(PackWords(0, value));
}

class CBtnMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* names[] = {"normal.png", "over.png", "down.png", "disable.png"};
    const platform::ColorRef colours[] = {test::kNormalColour, test::kHoverColour,
                                          test::kPressedColour, test::kDisabledColour};
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(platform::SavePngFile(test::SolidImage(kWidth, kRowHeight, colours[i]),
                                        m_folder.Join(names[i])));
    }
    // A 10-pixel-tall strip, used as both the header image and the footer image in the last test.
    ASSERT_TRUE(platform::SavePngFile(test::SolidImage(kWidth, 10, test::kHoverColour),
                                      m_folder.Join("edge.png")));
    // The scroll bar skin; its width is a multiple of the 12-pixel bar that the menu shows.
    ASSERT_TRUE(platform::SavePngFile(test::SolidImage(9 * 12, 3 * 24, test::kDisabledColour),
                                      m_folder.Join("scrollbar.png")));
    m_menu.SetScrollBarSkin(m_folder.Join("scrollbar.png"));
    m_menu.SetOwner(m_scene.Page());
    m_menu.SetImages(m_folder.Join(names[0]), m_folder.Join(names[1]), m_folder.Join(names[2]),
                     m_folder.Join(names[3]), "");
  }
  void TearDown() override { m_menu.Destroy(); }

  // Items numbered from `first`: "Item <n>" with id n.
  void AddItems(int count, int first = 1) {
    for (int n = first; n < first + count; ++n)
      m_menu.AddItem(u"Item " + platform::Utf8ToUtf16(std::to_string(n)), n);
  }
  std::vector<std::u16string> ShownTexts() {
    std::vector<std::u16string> texts;
    // Captions of the rows the menu currently shows, so after scrolling it lists the run of items
    // that starts at the scroll offset.
    for (int row = 0; row < m_menu.RowCount(); ++row) texts.push_back(m_menu.Row(row).Caption());
    return texts;
  }
  // Mouse actions on a menu window, at points of that window.
  void MoveOn(platform::Window& window, Point point) {
    m_scene.Input().MouseMove(window.Handle(), point);
    testsupport::PumpUntilIdle();
  }
  // Moves first so the menu sees the pointer over the spot before the press; hover-driven
  // behaviour such as opening a submenu is reached this way.
  void ClickOn(platform::Window& window, Point point) {
    MoveOn(window, point);
    m_scene.Input().MouseButtonEvent(window.Handle(), point, platform::MouseButton::kLeft, true);
    m_scene.Input().MouseButtonEvent(window.Handle(), point, platform::MouseButton::kLeft, false);
    testsupport::PumpUntilIdle();
  }
  // Sends to whichever window has focus, relying on the shown menu having taken the focus.
  void Key(std::uint32_t virtualKey) {
    platform::SendToWindow(platform::FocusWindow(), platform::WM_KEYDOWN, virtualKey,
                           platform::PackKeyData(0));
    testsupport::PumpUntilIdle();
  }
  std::vector<Delivery> Chosen() const { return m_scene.Notices(kMenuItemNotification); }

  testsupport::TempFolder m_folder;
  test::ButtonScene m_scene;
  CBtnMenu m_menu;
};

TEST_F(CBtnMenuTest, TwelveItemsInRoomForEightScrollAndShowTheLastEightAtTheBottom) {
  AddItems(8);
  m_menu.SetMaxRows(8);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  EXPECT_FALSE(m_menu.ScrollBar().IsVisible());
  // Width of a row with no scroll bar, the reference for the narrowing checked below.
  const int fullWidth = m_menu.Row(0).WindowRect().Width();
  m_menu.Close();

  // Items 9 to 12 make twelve items against eight rows; the menu is shown again so the layout is
  // redone.
  AddItems(4, 9);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  ASSERT_EQ(m_menu.RowCount(), 8);
  EXPECT_TRUE(m_menu.ScrollBar().IsVisible());
  EXPECT_EQ(m_menu.ScrollBar().WindowRect(), (platform::Rect{kWidth - 12, 0, kWidth, 8 * 24}));
  EXPECT_EQ(m_menu.Row(0).WindowRect().Width(), fullWidth - 12);
  EXPECT_EQ(m_menu.WindowRect().Height(), 8 * kRowHeight);
  // The point (154, 188) lies in the 12-pixel bar, 4 pixels above the bottom of the 192-pixel
  // window, on its lower arrow.
  ClickOn(m_menu, {kWidth - 6, 8 * kRowHeight - 4});
  EXPECT_EQ(m_menu.ScrollOffset(), 1) << "the bar's lower arrow";
  EXPECT_EQ(m_menu.ScrollBar().GetScrollPos(), 1);
  // Bottom gives offset 12 - 8 = 4, so the rows show items 5 to 12.
  m_menu.Scroll(platform::SB_BOTTOM);
  EXPECT_EQ(ShownTexts(),
            (std::vector<std::u16string>{u"Item 5", u"Item 6", u"Item 7", u"Item 8", u"Item 9",
                                         u"Item 10", u"Item 11", u"Item 12"}));
  // The wheel over a row scrolls too.
  m_scene.Input().MouseWheel(m_menu.Handle(), {20, 5}, 120);
  testsupport::PumpUntilIdle();
  // A +120 wheel step at offset 4 moves up one row, to 3.
  EXPECT_EQ(m_menu.ScrollOffset(), 3);
}

TEST_F(CBtnMenuTest, ClickedRowTellsTheOwnerItsRowAndId) {
  AddItems(3, 40);
  // Id 99 with an empty caption still takes index 3, but its row is hidden.
  m_menu.AddItem(u"", 99);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  EXPECT_FALSE(m_menu.Row(3).IsVisible()) << "an empty text hides its row";
  // y = 29 falls in row 1 (24 to 48), which holds item 41.
  ClickOn(m_menu, {20, kRowHeight + 5});
  // wParam carries row 1 in its high word with a zero low word, and lParam carries id 41 in its
  // high word.
  EXPECT_EQ(Chosen(),
            (std::vector<Delivery>{{kMenuItemNotification, PackWords(0, 1), HighWordParam(41)}}));
}

TEST_F(CBtnMenuTest, KeysMoveTheHighlightChooseAndClose) {
  AddItems(3, 40);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  // The first Down lights row 0, so two Downs end on row 1; the lit row shows as checked.
  Key(platform::VK_DOWN);
  Key(platform::VK_DOWN);
  EXPECT_EQ(m_menu.Highlight(), 1);
  EXPECT_TRUE(m_menu.Row(1).IsChecked());
  Key(platform::VK_UP);
  Key(platform::VK_UP);
  EXPECT_EQ(m_menu.Highlight(), 2) << "the highlight wraps around";
  // Return chooses the lit row 2, id 42, with the same notice that a click sends.
  Key(platform::VK_RETURN);
  EXPECT_EQ(Chosen(),
            (std::vector<Delivery>{{kMenuItemNotification, PackWords(0, 2), HighWordParam(42)}}));
  Key(platform::VK_ESCAPE);
  // Escape destroys the menu window, leaving a zero handle.
  EXPECT_EQ(m_menu.Handle(), 0u);
}

TEST_F(CBtnMenuTest, LosingTheActivationClosesTheMenu) {
  AddItems(2);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  // Activating the owner page takes the activation away from the menu.
  platform::SetActiveWindow(m_scene.Page());
  testsupport::PumpUntilIdle();
  EXPECT_EQ(m_menu.Handle(), 0u);
}

TEST_F(CBtnMenuTest, SubmenuOpensOnHoverAndItsChoiceReachesTheOwnerRewritten) {
  AddItems(2, 70);
  BMPMENUINFO parent;
  parent.SetText(u"More");
  parent.id = 72;
  parent.hasSubmenu = 1;
  for (int i = 0; i < 2; ++i) {
    BMPMENUINFO child;
    child.SetText(u"Sub");
    child.id = 90 + i;
    parent.submenu.push_back(child);
  }
  m_menu.AddItem(parent);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  // The move before the press hovers row 2, and that hover opens its submenu.
  ClickOn(m_menu, {20, 2 * kRowHeight + 5});
  ASSERT_NE(m_menu.OpenSubmenu(), nullptr);
  EXPECT_TRUE(Chosen().empty()) << "an item with a submenu ignores clicks";
  CBtnMenu& submenu = *m_menu.OpenSubmenu();
  // The submenu opens at the parent's right edge, level with row 2: (460, 148).
  EXPECT_EQ(submenu.WindowRect().TopLeft(), (Point{300 + kWidth, 100 + 2 * kRowHeight}));
  ClickOn(submenu, {20, kRowHeight + 5});
  // The submenu said (row 1, its index 2 in the parent) and id 91; the parent names its item.
  EXPECT_EQ(Chosen(), (std::vector<Delivery>{{kMenuItemNotification, PackWords(1, 2),
                                              static_cast<platform::LParam>(PackWords(91, 72))}}));
  MoveOn(m_menu, {20, 5});
  EXPECT_EQ(m_menu.OpenSubmenu(), nullptr) << "hovering another item closes the submenu";
}

TEST_F(CBtnMenuTest, HeaderAndFooterTellTheOwnerAndScroll) {
  AddItems(5);
  m_menu.SetMaxRows(2);
  // The 10-pixel edge image frames two 24-pixel rows, so the window is 68 tall and the rows start
  // at y = 10.
  m_menu.SetHeader({m_folder.Join("edge.png")}, 7);
  m_menu.SetFooter({m_folder.Join("edge.png")}, 8);
  ASSERT_TRUE(m_menu.ShowAt({300, 100}));
  EXPECT_EQ(m_menu.WindowRect().Height(), 10 + 2 * kRowHeight + 10);
  EXPECT_EQ(m_menu.Row(0).WindowRect().top, 10);
  // y = 63 is in the footer (58 to 68); each footer click scrolls down one row and sends a footer
  // notice.
  ClickOn(m_menu, {20, 10 + 2 * kRowHeight + 5});
  ClickOn(m_menu, {20, 10 + 2 * kRowHeight + 5});
  EXPECT_EQ(m_menu.ScrollOffset(), 2);
  // y = 5 is in the header, which scrolls back up one row.
  ClickOn(m_menu, {20, 5});
  EXPECT_EQ(m_menu.ScrollOffset(), 1);
  // Footer notices carry kMenuFooterFlag as wParam and header notices carry 0; both carry the
  // edge's id in the lParam high word.
  const Delivery footer{kMenuEdgeNotification, kMenuFooterFlag, HighWordParam(8)};
  const Delivery header{kMenuEdgeNotification, 0, HighWordParam(7)};
  EXPECT_EQ(m_scene.Notices(kMenuEdgeNotification),
            (std::vector<Delivery>{footer, footer, header}));
}

}  // namespace
}  // namespace controls
