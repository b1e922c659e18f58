/*
 * Tests the horizontal picture slider in two parts. The first is the pure geometry that maps a
 * position to the thumb's left edge and a mouse x back to a value. The second is a live slider on
 * the fixture's headless page, checked through composed page colours for the fill, thumb, hover
 * and disabled pictures, and through the page's recorded notifications for the values a click or
 * drag posts.
 */
#include <gtest/gtest.h>

#include "SkinControlFixture.h"
#include "controls/PngHSliderBar.h"
#include "platform/graphics/DeviceContext.h"
#include "xml/CXmlDoc.h"

namespace controls::test {
namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using testsupport::Delivery;

constexpr ColorRef kTrack = Rgb(40, 40, 40);
constexpr ColorRef kFill = Rgb(0, 160, 150);
constexpr ColorRef kThumb = Rgb(230, 230, 230);
constexpr ColorRef kHoverThumb = Rgb(255, 200, 0);
constexpr ColorRef kDisabledThumb = Rgb(90, 90, 90);
constexpr std::uint32_t kId = 10001;
constexpr Rect kPlace{10, 10, 110, 38};  // 100 wide, as tall as the thumb

Bitmap Solid(int width, int height, ColorRef color) {
  Bitmap bitmap(width, height);
  bitmap.Fill(platform::OpaquePixel(color));
  return bitmap;
}

TEST(SliderGeometryTest, ThumbLeftEdgeFollowsThePosition) {
  // The expected edges split the 80 free pixels (100 less the 20-wide thumb) over the four steps
  // of 0..4, so position 2 gives 80 * 2 / 4 = 40.
  const SliderGeometry geometry{100, 20, 0, 4};
  EXPECT_EQ(geometry.ThumbLeft(0), 0);
  EXPECT_EQ(geometry.ThumbLeft(2), 40);
  EXPECT_EQ(geometry.ThumbLeft(4), 80);
  EXPECT_EQ((SliderGeometry{100, 20, 0, 3}.ThumbLeft(1)), 26);  // 26.67 truncated
  EXPECT_EQ((SliderGeometry{100, 20, 5, 5}.ThumbLeft(5)), 0);   // an empty range
}

TEST(SliderGeometryTest, ValueSnapsAtTheEndsAndRoundsHalfASteps) {
  // Steps of 20 pixels; x is where the mouse is, the thumb's centre 10 pixels right of f.
  const struct {
    int x;
    int value;
  } cases[] = {
      {-30, 0}, {0, 0},  {19, 0}, {20, 1}, {39, 1}, {40, 2},  // half a step rounds up
      {59, 2},  {60, 3}, {89, 4}, {90, 4}, {91, 4}, {500, 4},
  };
  // For value 1 the thumb spans 20..40 with its centre at 30. So x 20 lies half a step from the
  // centres 10 and 30 and gives 1, and any x beyond the range clamps to 0 or 4.
  const SliderGeometry geometry{100, 20, 0, 4};
  for (const auto& c : cases) EXPECT_EQ(geometry.ValueAt(c.x), c.value) << "x = " << c.x;
  // With the range 10..14 the same pixels give values offset by 10: x 40 reads as 12.
  const SliderGeometry shifted{100, 20, 10, 14};
  EXPECT_EQ(shifted.ValueAt(0), 10);
  EXPECT_EQ(shifted.ValueAt(40), 12);
  EXPECT_EQ(shifted.ValueAt(99), 14);
}

class PngHSliderBarTest : public SkinControlFixture {
 protected:
  void SetUp() override {
    SkinControlFixture::SetUp();
    ASSERT_TRUE(slider.Create(kPlace, kId, page.Handle()));
    Bitmap normal = Solid(kPage.Width(), kPage.Height(), kTrack);
    Bitmap pressed = Solid(kPage.Width(), kPage.Height(), kFill);
    // Track images are page sized, and the thumbs come as normal, disabled and hover pictures, the
    // order the later colour checks rely on.
    slider.SetTrackImages(normal, pressed);
    slider.SetThumbImages(
        {Solid(20, 28, kThumb), Solid(20, 28, kDisabledThumb), Solid(20, 28, kHoverThumb)});
    slider.SetRange(0, 4);
    slider.SetPos(2);
    testsupport::PumpUntilIdle();
    // Clearing what the page received here keeps the setup's notifications out of every test's
    // counts.
    page.received.clear();
  }
  void TearDown() override {
    slider.Destroy();
    SkinControlFixture::TearDown();
  }
  // Row 14 is the vertical middle of the 28-pixel-tall slider.
  Point OnSlider(int x) const { return Point{kPlace.left + x, kPlace.top + 14}; }
  std::vector<Delivery> Values() const { return Received(CPngHSliderBar::kSliderNotification); }
  static Delivery Value(int value) {
    return {CPngHSliderBar::kSliderNotification, static_cast<platform::WParam>(value), kId};
  }

  CPngHSliderBar slider;
};

TEST_F(PngHSliderBarTest, DrawsTheFillUpToTheThumbAndTheThumbAtItsPlace) {
  // Position 2 of 0..4 puts the thumb at 40..60 of the slider, so page column kPlace.left + 39
  // still shows the fill and + 60 the track again.
  EXPECT_EQ(slider.ThumbRect(), (Rect{40, 0, 60, 28}));
  EXPECT_EQ(At(kPlace.left + 39, 20), kFill);
  EXPECT_EQ(At(kPlace.left + 40, 20), kThumb);
  EXPECT_EQ(At(kPlace.left + 59, 20), kThumb);
  EXPECT_EQ(At(kPlace.left + 60, 20), kTrack);
  slider.SetPos(0);
  EXPECT_EQ(At(kPlace.left + 0, 20), kThumb);
  EXPECT_EQ(At(kPlace.left + 20, 20), kTrack);
}

TEST_F(PngHSliderBarTest, AReleaseWhereItWasPressedPostsTheValueOnce) {
  Click(OnSlider(50));
  EXPECT_EQ(Values(), (std::vector<Delivery>{Value(2)}));
  EXPECT_EQ(slider.GetPos(), 2) << "the owner sets the position, not the slider";
}

TEST_F(PngHSliderBarTest, DraggingPostsEachNewValueAndTheLastOnRelease) {
  Press(OnSlider(50));
  MoveTo(OnSlider(52));  // still 2: nothing to tell
  MoveTo(OnSlider(95));
  Release(OnSlider(95));
  // The move to 95 changes the value to 4, which is posted, and the release posts 4 again; the
  // move to 52 posts nothing.
  EXPECT_EQ(Values(), (std::vector<Delivery>{Value(4), Value(4)}));
  MoveTo(Point{200, 200});
  Press(OnSlider(-5));  // outside the slider
  Release(OnSlider(-5));
  EXPECT_EQ(Values().size(), 2u);
}

TEST_F(PngHSliderBarTest, TheThumbUnderTheMouseShowsItsHoverPicture) {
  // x 5 is left of the thumb's 40..60, so nothing is hovered yet.
  MoveTo(OnSlider(5));
  EXPECT_FALSE(slider.IsHovered());
  MoveTo(OnSlider(45));
  EXPECT_TRUE(slider.IsHovered());
  EXPECT_EQ(At(kPlace.left + 45, 20), kHoverThumb);
  MoveTo(Point{200, 200});
  EXPECT_FALSE(slider.IsHovered());
  EXPECT_EQ(At(kPlace.left + 45, 20), kThumb);
}

TEST_F(PngHSliderBarTest, ADisabledSliderShowsItsDisabledThumbAndTellsNothing) {
  slider.SetEnabled(false);
  EXPECT_EQ(At(kPlace.left + 45, 20), kDisabledThumb);
  Click(OnSlider(90));
  EXPECT_TRUE(Values().empty());
}

TEST_F(PngHSliderBarTest, CreatedFromItsLayoutEntryItCutsItsTrackThere) {
  xml::CXmlDoc layouts;
  layouts.LoadFromMemory(
      "<R><LIGHTING><SLIDER_BRIGHT>SLIDER_BRIGHT,10,50,100,28,,FALSE"
      "</SLIDER_BRIGHT></LIGHTING></R>");
  Bitmap normal = Solid(kPage.Width(), kPage.Height(), kTrack);
  Bitmap pressed = Solid(kPage.Width(), kPage.Height(), kFill);
  // The pressed page image is filled only where the slider sits.
  platform::DeviceContext(pressed).FillRect(Rect{0, 0, 10, 78}, Rgb(255, 0, 0));
  CPngHSliderBar fromLayout;
  ASSERT_TRUE(fromLayout.CreateFromLayout(layouts, u"LIGHTING", u"SLIDER_BRIGHT", 10002,
                                          page.Handle(), normal, pressed,
                                          {Solid(20, 28, kThumb), {}, {}}));
  // The layout fields give left 10, top 50, width 100 and height 28.
  EXPECT_EQ(fromLayout.WindowRect(), (Rect{10, 50, 110, 78}));
  EXPECT_EQ(fromLayout.GetRangeMax(), 10);
  fromLayout.SetPos(5);
  // Position 5 of 0..10 puts the thumb's left edge at 80 * 5 / 10 = 40, so page x 10 shows the
  // fill and x 80 the track.
  EXPECT_EQ(At(10, 60), kFill);
  EXPECT_EQ(At(10 + 40, 60), kThumb);
  EXPECT_EQ(At(10 + 70, 60), kTrack);
}

TEST_F(PngHSliderBarTest, ANewRangeClampsThePosition) {
  slider.SetPos(4);
  slider.SetRange(0, 2);
  EXPECT_EQ(slider.GetPos(), 2);
  // 80 is the end of the free track, where the last position of 0..2 belongs.
  EXPECT_EQ(slider.ThumbRect().left, 80);
}

}  // namespace
}  // namespace controls::test
