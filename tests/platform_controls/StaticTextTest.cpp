/*
 * Tests that StaticText places its text by alignment, found by scanning the rendered frame for
 * dark columns. It also checks that the background comes from the parent's WM_CTLCOLORSTATIC
 * answer unless set, and that SS_NOTIFY turns a click into a WM_COMMAND.
 */
#include "ControlTest.h"
#include "platform/controls/StaticText.h"

namespace platform::test {
namespace {

constexpr Rect kPlace{20, 20, 220, 44};

class StaticTextTest : public ControlTest {
 protected:
  void TearDown() override {
    label.Destroy();
    // The parent is shared by the fixture, so its handler is cleared before the next test.
    parent.onMessage = nullptr;
    ControlTest::TearDown();
  }
  // The leftmost and rightmost columns of the label that hold dark (text) pixels.
  std::pair<int, int> InkColumns() {
    PixelAt(Point{0, 0});
    const Bitmap& frame = *Screen().Framebuffer(Top());
    int first = -1, last = -1;
    for (int x = kPlace.left; x < kPlace.right; ++x) {
      for (int y = kPlace.top; y < kPlace.bottom; ++y) {
        // A column counts as ink at its first pixel whose green is at most 100; black text on a
        // light background meets this.
        if (GreenOf(ColorOfPixel(frame.PixelAt(x, y))) > 100) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    return {first, last};
  }

  StaticText label;
};

TEST_F(StaticTextTest, AlignmentPlacesTheText) {
  const struct {
    std::uint32_t style;
    bool nearLeft, nearRight;
  } cases[] = {{SS_LEFT, true, false}, {SS_CENTER, false, false}, {SS_RIGHT, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // The label is recreated for each alignment style and destroyed at the end of the case.
    ASSERT_TRUE(label.Create(Top(), 1, kPlace, WS_VISIBLE | SS_CENTERIMAGE | c.style, u"IIII"));
    label.SetTextColor(Rgb(0, 0, 0));
    const auto [first, last] = InkColumns();
    ASSERT_GE(first, 0);
    // Ink within 6 pixels of an edge counts as near it. Centred text is near neither edge.
    EXPECT_EQ(first - kPlace.left < 6, c.nearLeft);
    EXPECT_EQ(kPlace.right - 1 - last < 6, c.nearRight);
    label.Destroy();
  }
}

TEST_F(StaticTextTest, ColoursComeFromTheParentUnlessSetAndClicksNotifyWhenAsked) {
  parent.onMessage = [](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message != WM_CTLCOLORSTATIC) return 0;
    // The parent sets the background through the ControlColors pointer carried in wParam and
    // returns nonzero.
    reinterpret_cast<ControlColors*>(wParam)->background = Rgb(0, 90, 0);
    return 1;
  };
  ASSERT_TRUE(label.Create(Top(), 8, kPlace, WS_VISIBLE | SS_NOTIFY, u""));
  EXPECT_EQ(PixelAt(Point{100, 30}), Rgb(0, 90, 0));
  label.SetBackgroundColor(Rgb(90, 0, 0));
  EXPECT_EQ(PixelAt(Point{100, 30}), Rgb(90, 0, 0));
  Click(Point{100, 30});
  // The click yields exactly one WM_COMMAND: id 8 and STN_CLICKED packed in wParam, and the
  // label's handle in lParam.
  EXPECT_EQ(Received({WM_COMMAND}),
            (std::vector<testsupport::Delivery>{
                {WM_COMMAND, PackWords(8, STN_CLICKED), static_cast<LParam>(label.Handle())}}));
}

}  // namespace
}  // namespace platform::test
