/*
 * Tests CDMarker, a bar control created 200 pixels wide under the fixture's owner window. It
 * checks how a value maps to a fill width under the default range and how a left-button drag sets
 * the value from the mouse position. It also checks that losing focus or mouse capture mid-drag
 * stops moves from having an effect.
 */
#include <gtest/gtest.h>

#include "LoadingTestSupport.h"
#include "platform/InputFocus.h"
#include "platform/MessageIds.h"
#include "platform/MessageParams.h"

namespace service {
namespace {

using platform::Point;

class CDMarkerTest : public test::LoadingWindowTest {
 protected:
  void SetUp() override {
    LoadingWindowTest::SetUp();
    // The 200-pixel width makes each step of the default 0 to 10 range fill 20 pixels.
    ASSERT_TRUE(m_bar.Create({0, 0, 200, 20}, u"", m_owner.Handle()));
  }
  void Mouse(std::uint32_t message, Point at) {
    // Every mouse message says the left button is held, as a drag sends it.
    platform::SendToWindow(m_bar.Handle(), message, platform::MK_LBUTTON, platform::PackPoint(at));
  }
  CDMarker m_bar;
};

TEST_F(CDMarkerTest, DefaultRangeFillsTenthsOfTheWidth) {
  struct Case {
    int value, fillWidth;
  };
  for (const Case c :
       {Case{0, 0}, Case{1, 20}, Case{3, 60}, Case{10, 200}, Case{11, 0}, Case{-1, 0}}) {
    m_bar.SetValue(c.value);
    EXPECT_EQ(m_bar.FillWidth(), c.fillWidth) << "value " << c.value;
  }
  m_bar.SetValue(7);
  EXPECT_EQ(m_bar.Value(), 7);
  m_bar.SetValue(12);
  EXPECT_EQ(m_bar.Value(), 0) << "out of range becomes the minimum";
}

TEST_F(CDMarkerTest, DraggingSetsTheValueUnderTheMouse) {
  m_bar.SetRange(0, 100);
  Mouse(platform::WM_LBUTTONDOWN, {10, 5});
  EXPECT_EQ(platform::CaptureWindow(), m_bar.Handle());
  // With range 0 to 100, x = 100 on a 200-pixel bar gives 100 * 100 / 200 = 50.
  Mouse(platform::WM_MOUSEMOVE, {100, 5});
  EXPECT_EQ(m_bar.Value(), 50);
  Mouse(platform::WM_MOUSEMOVE, {-30, 5});
  EXPECT_EQ(m_bar.Value(), 0) << "left of the bar counts as its left edge";
  Mouse(platform::WM_MOUSEMOVE, {500, 5});
  EXPECT_EQ(m_bar.Value(), 100) << "at most the maximum";
  // The button-up position still sets the value, 150 * 100 / 200 = 75, and then the drag and the
  // capture end.
  Mouse(platform::WM_LBUTTONUP, {150, 5});
  EXPECT_EQ(m_bar.Value(), 75);
  EXPECT_EQ(platform::CaptureWindow(), 0u);
  Mouse(platform::WM_MOUSEMOVE, {20, 5});
  EXPECT_EQ(m_bar.Value(), 75) << "moves after the button went up change nothing";
}

TEST_F(CDMarkerTest, LosingFocusOrCaptureEndsTheDrag) {
  m_bar.SetRange(0, 100);
  Mouse(platform::WM_LBUTTONDOWN, {10, 5});
  platform::SendToWindow(m_bar.Handle(), platform::WM_KILLFOCUS, 0, 0);
  Mouse(platform::WM_MOUSEMOVE, {100, 5});
  EXPECT_EQ(m_bar.Value(), 0);

  Mouse(platform::WM_LBUTTONDOWN, {10, 5});
  // Capture taken by another window ends the bar's drag just as losing focus does.
  platform::SetCapture(m_owner.Handle());
  Mouse(platform::WM_MOUSEMOVE, {100, 5});
  EXPECT_EQ(m_bar.Value(), 0);
  platform::ReleaseCapture();
}

}  // namespace
}  // namespace service
