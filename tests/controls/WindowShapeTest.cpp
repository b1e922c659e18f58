/*
 * Checks the two ways a window takes its outline from a mask bitmap. SetOutlineFromMask reports
 * success as a bool and raises no message box. ShapeFromMaskFile also keeps the bitmap in the
 * caller's Bitmap and reports a missing file through the message-box handler. The fixture swaps in
 * a handler that records box texts, creates a 4 x 3 window, and after destroying the window puts
 * the previous handler back. Each test compares the window's region with MaskShape, or expects no
 * region when the mask could not be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MessageBox.h"
#include "controls/WindowShape.h"
#include "platform/graphics/Region.h"

namespace controls {
namespace {

using platform::Rect;

std::string DataPath(const std::string& name) {
  return std::string(PV37_TEST_DATA_DIR) + "/" + name;
}

class WindowShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler is swapped before anything runs, so every box text a test triggers is recorded
    // in m_boxes; the old handler is kept for TearDown.
    m_previous = SetMessageBoxHandler(
        [this](platform::WindowHandle, std::u16string_view text) { m_boxes.emplace_back(text); });
    // The window is 4 x 3 like rgb24.bmp, so MaskShape describes the whole window less its white
    // pixels.
    ASSERT_TRUE(m_window.Create(u"", {0, 0, 4, 3}));
  }
  void TearDown() override {
    m_window.Destroy();
    SetMessageBoxHandler(std::move(m_previous));
  }

  // rgb24.bmp is 4 x 3 with white at (3, 0) and (1, 2).
  static platform::Region MaskShape() {
    // Start from the full 4 x 3 area and cut one-pixel squares for the two white pixels: (3, 0)
    // becomes Rect{3, 0, 4, 1} and (1, 2) becomes Rect{1, 2, 2, 3}.
    platform::Region shape(Rect{0, 0, 4, 3});
    shape.Subtract(Rect{3, 0, 4, 1});
    shape.Subtract(Rect{1, 2, 2, 3});
    return shape;
  }

  platform::Window m_window;
  std::vector<std::u16string> m_boxes;
  MessageBoxHandler m_previous;
};

TEST_F(WindowShapeTest, PageOutlineTakesTheMasksShape) {
  EXPECT_TRUE(SetOutlineFromMask(m_window, DataPath("rgb24.bmp")));
  ASSERT_NE(m_window.GetRegion(), nullptr);
  EXPECT_EQ(*m_window.GetRegion(), MaskShape());
}

TEST_F(WindowShapeTest, PageOutlineWithoutMaskKeepsTheWindowsShape) {
  EXPECT_FALSE(SetOutlineFromMask(m_window, DataPath("absent.bmp")));
  // Both an absent file and huge.png must fail without leaving a region on the window.
  EXPECT_FALSE(SetOutlineFromMask(m_window, DataPath("huge.png")));
  EXPECT_EQ(m_window.GetRegion(), nullptr);
  EXPECT_TRUE(m_boxes.empty()) << "the page itself says \"error\" once";
}

TEST_F(WindowShapeTest, ShapedControlKeepsItsMaskAndShape) {
  platform::Bitmap own;
  // The call's result is not checked; success shows as the bitmap taking the mask's 4 x 3 size and
  // the region being set.
  ShapeFromMaskFile(m_window, own, DataPath("rgb24.bmp"));
  EXPECT_EQ(own.Size(), (platform::Size{4, 3}));
  ASSERT_NE(m_window.GetRegion(), nullptr);
  EXPECT_EQ(*m_window.GetRegion(), MaskShape());
  EXPECT_TRUE(m_boxes.empty());
}

TEST_F(WindowShapeTest, ShapedControlWithoutMaskSaysError) {
  platform::Bitmap own;
  ShapeFromMaskFile(m_window, own, DataPath("absent.bmp"));
  // A missing mask gives exactly one box with the text "error" and leaves both the region and the
  // caller's bitmap empty.
  EXPECT_EQ(m_boxes, (std::vector<std::u16string>{u"error"}));
  EXPECT_EQ(m_window.GetRegion(), nullptr);
  EXPECT_TRUE(own.IsEmpty());
}

}  // namespace
}  // namespace controls
