/*
 * Tests the bitmap button. A table of looks checks which picture and caption colour ChoosePicture
 * picks. The fixture puts a 100 by 40 button on a headless page and checks the commands its parent
 * receives, the pixels drawn, auto-repeat, the tooltip and redraws. Each state picture is one
 * solid colour from ButtonScene, so a single pixel tells which picture is drawn.
 */
#include <gtest/gtest.h>

#include "ButtonScene.h"
#include "controls/ButtonPicture.h"
#include "controls/CBitmapBtn.h"
#include "platform/MessageParams.h"
#include "tests/support/CaseName.h"
#include "tests/support/Pump.h"

namespace controls {
namespace {

using platform::PackWords;
using platform::Point;
using platform::Rect;
using platform::WM_COMMAND;
using test::ButtonScene;
using testsupport::Delivery;

struct PictureCase {
  const char* name;
  ButtonLook look;
  PictureChoice expected;
};

class ChoosePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ChoosePictureTest, PicksThePictureAndCaptionColour) {
  EXPECT_EQ(ChoosePicture(GetParam().look), GetParam().expected);
}

constexpr ButtonImage kNormal = ButtonImage::kNormal, kHover = ButtonImage::kHover,
                      kPressed = ButtonImage::kPressed, kDisabled = ButtonImage::kDisabled;
constexpr CaptionColour kNormalText = CaptionColour::kNormal,
                        kPressedText = CaptionColour::kPressed,
                        kDisabledText = CaptionColour::kDisabled;

// The table shows that disabled wins over checked for a toggle, that a toggle has no hover
// picture, that a checked plain button shows the pressed picture with the normal caption colour,
// and that hover pairs the hover picture with the pressed caption colour.
INSTANTIATE_TEST_SUITE_P(
    Looks, ChoosePictureTest,
    ::testing::Values(
        PictureCase{"ToggleDisabledEvenWhenChecked",
                    {true, true, true, false, true},
                    {kDisabled, kDisabledText}},
        PictureCase{"ToggleChecked", {true, false, true, false, true}, {kPressed, kPressedText}},
        PictureCase{
            "ToggleHasNoHoverPicture", {true, false, false, false, true}, {kNormal, kNormalText}},
        PictureCase{"CheckedKeepsTheNormalColour",
                    {false, false, true, true, true},
                    {kPressed, kNormalText}},
        PictureCase{"Pressed", {false, false, false, true, true}, {kPressed, kPressedText}},
        PictureCase{"HoverTakesThePressedColour",
                    {false, false, false, false, true},
                    {kHover, kPressedText}},
        PictureCase{"Disabled", {false, true, false, false, false}, {kDisabled, kDisabledText}},
        PictureCase{"Normal", {false, false, false, false, false}, {kNormal, kNormalText}}),
    testsupport::CaseNamedBy<&PictureCase::name>());

constexpr std::uint32_t kId = 1001;
// Left, top, right, bottom, so 100 by 40; kInside (60, 50) lies on the button and kOutside lies
// off it.
constexpr Rect kButtonRect{20, 30, 120, 70};
constexpr Point kInside{60, 50};
constexpr Point kOutside{300, 250};

class CBitmapBtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_button.CreateButton(kButtonRect, m_scene.Page(), kId));
    // The pictures match the button's size, so each one fills it.
    m_button.SetImages(test::SolidImages(kButtonRect.Width(), kButtonRect.Height()));
  }
  void TearDown() override { m_button.Destroy(); }

  // The button's handle as an lParam, the value each WM_COMMAND from it carries.
  platform::LParam Self() const { return static_cast<platform::LParam>(m_button.Handle()); }
  std::vector<Delivery> Commands() const { return m_scene.Notices(); }

  ButtonScene m_scene;
  CBitmapBtn m_button;
};

TEST_F(CBitmapBtnTest, ClickSendsTheClickCommand) {
  m_scene.Click(kInside);
  // A left click sends PackWords(kId, 0), and a plain button does not become checked.
  EXPECT_EQ(Commands(), (std::vector<Delivery>{{WM_COMMAND, PackWords(kId, 0), Self()}}));
  EXPECT_FALSE(m_button.IsChecked());
}

TEST_F(CBitmapBtnTest, ReleaseOutsideSendsNothing) {
  m_scene.MoveTo(kInside);
  m_scene.Press(kInside);
  m_scene.MoveTo(kOutside);
  // Moving off before the release cancels the click.
  m_scene.Release(kOutside);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(CBitmapBtnTest, ToggleFlipsOnEachClickAndTellsTheParentEachTime) {
  m_button.SetToggleStyle(true);
  m_scene.Click(kInside);
  EXPECT_TRUE(m_button.IsChecked());
  m_scene.Click(kInside);
  EXPECT_FALSE(m_button.IsChecked());
  const Delivery toggled{WM_COMMAND, kToggleCommand, Self()};
  // A toggle sends kToggleCommand on each flip, on and off alike, instead of the id packed with 0.
  EXPECT_EQ(Commands(), (std::vector<Delivery>{toggled, toggled}));
}

TEST_F(CBitmapBtnTest, DisabledButtonSendsNothing) {
  m_button.SetToggleStyle(true);
  m_button.SetEnabled(false);
  m_scene.Click(kInside);
  // Neither a left nor a right click on a disabled button sends anything or flips the toggle.
  m_scene.Click(kInside, true);
  EXPECT_TRUE(Commands().empty());
  EXPECT_FALSE(m_button.IsChecked());
}

TEST_F(CBitmapBtnTest, RightClickSendsTheIdWith255) {
  m_scene.Click(kInside, true);
  // A right click packs 255 with the id where a left click packs 0.
  EXPECT_EQ(Commands(), (std::vector<Delivery>{{WM_COMMAND, PackWords(kId, 255), Self()}}));
}

TEST_F(CBitmapBtnTest, PicturesFollowTheState) {
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kNormalColour);
  m_scene.MoveTo(kInside);
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kHoverColour);
  m_scene.Press(kInside);
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kPressedColour);
  m_scene.Release(kInside);
  // After the release and the move away, the hover state ends and the normal picture returns.
  m_scene.MoveTo(kOutside);
  EXPECT_FALSE(m_button.IsHover());
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kNormalColour);
}

TEST_F(CBitmapBtnTest, DisabledCheckedToggleShowsTheDisabledPicture) {
  m_button.SetToggleStyle(true);
  m_button.SetChecked(true);
  // A checked toggle shows the pressed picture, and disabling it switches to the disabled picture,
  // as in the table.
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kPressedColour);
  m_button.SetEnabled(false);
  EXPECT_EQ(m_scene.PixelAt(kInside), test::kDisabledColour);
}

// Bold capitals in a large font have pixels of exactly the caption's colour.
bool CaptionHasColour(ButtonScene& scene, platform::ColorRef colour) {
  // Each PixelAt pumps the queue first, so the scan reads a settled picture.
  for (int y = kButtonRect.top; y < kButtonRect.bottom; ++y)
    for (int x = kButtonRect.left; x < kButtonRect.right; ++x)
      if (scene.PixelAt({x, y}) == colour) return true;
  return false;
}

TEST_F(CBitmapBtnTest, HoverShowsTheHoverPictureWithThePressedTextColour) {
  constexpr platform::ColorRef kWhiteText = platform::Rgb(255, 255, 255);
  constexpr platform::ColorRef kYellowText = platform::Rgb(255, 255, 0);
  m_button.SetCaption(u"HI");
  m_button.SetFontHeight(30);
  m_button.SetTextColours(kWhiteText, kYellowText);
  EXPECT_TRUE(CaptionHasColour(m_scene, kWhiteText));
  m_scene.MoveTo(kInside);
  // A corner away from the caption shows the hover picture, while the text takes the second colour
  // given to SetTextColours and no pixel keeps the first.
  EXPECT_EQ(m_scene.PixelAt({kButtonRect.left + 2, kButtonRect.top + 2}), test::kHoverColour);
  EXPECT_TRUE(CaptionHasColour(m_scene, kYellowText));
  EXPECT_FALSE(CaptionHasColour(m_scene, kWhiteText));
}

TEST_F(CBitmapBtnTest, LitTintedPictureShowsTheColourScaledByTheFirstByte) {
  ButtonImageSet grey = test::SolidImages(kButtonRect.Width(), kButtonRect.Height());
  grey[ButtonImage::kNormal] = test::SolidImage(kButtonRect.Width(), kButtonRect.Height(),
                                                platform::Rgb(0, 0, 102));  // first byte 102
  m_button.SetImages(std::move(grey));
  m_button.Tint(platform::Rgb(250, 100, 0));
  // Tint only prepares the lit set; the plain picture stays until SetLit(true).
  EXPECT_EQ(m_scene.PixelAt(kInside), platform::Rgb(0, 0, 102)) << "the lit set waits for SetLit";
  m_button.SetLit(true);
  // Worked for first byte 102 and colour (250, 100, 0): 250 * 102 / 255 = 100 and 100 * 102 / 255
  // = 40, giving (100, 40, 0).
  EXPECT_EQ(m_scene.PixelAt(kInside), platform::Rgb(100, 40, 0));
}

TEST_F(CBitmapBtnTest, PressShiftDrawsThePictureOnePixelLower) {
  m_button.SetPressShift(true);
  m_scene.MoveTo(kInside);
  m_scene.Press(kInside);
  // With the press shift the picture moves down one pixel, so the bottom row shows the pressed
  // colour and the top row no longer does.
  EXPECT_EQ(m_scene.PixelAt({kInside.x, kButtonRect.bottom - 1}), test::kPressedColour);
  EXPECT_NE(m_scene.PixelAt({kInside.x, kButtonRect.top}), test::kPressedColour);
}

TEST_F(CBitmapBtnTest, MouseMovesReachTheParentInScreenCoordinates) {
  m_scene.MoveTo(kInside);
  const std::vector<Delivery> moves = m_scene.Messages(platform::WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // The page sits at (100, 100) on the screen, so kInside (60, 50) reaches the parent as (160,
  // 150).
  EXPECT_EQ(moves[0].lParam, platform::PackPoint(kInside + Point{100, 100}));
}

TEST_F(CBitmapBtnTest, HeldButtonRepeatsWhileAutoRepeatIsOn) {
  // Holding the button sends kRepeatCommand again and again, and the test waits for two of them;
  // once auto-repeat is off, a click sends only the plain click command.
  m_button.SetAutoRepeat(true, 5);
  m_scene.MoveTo(kInside);
  m_scene.Press(kInside);
  const Delivery repeat{WM_COMMAND, kRepeatCommand, Self()};
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    const std::vector<Delivery> commands = Commands();
    return std::count(commands.begin(), commands.end(), repeat) >= 2;
  }));
  m_scene.Release(kInside);
  m_scene.ClearNotices();
  m_button.SetAutoRepeat(false);
  m_scene.Click(kInside);
  EXPECT_EQ(Commands(), (std::vector<Delivery>{{WM_COMMAND, PackWords(kId, 0), Self()}}));
}

TEST_F(CBitmapBtnTest, ClickArrivingWithTheMoveAwayGoesToTheButtonUnderTheMouse) {
  CBitmapBtn other;
  ASSERT_TRUE(other.CreateButton({200, 30, 260, 70}, m_scene.Page(), kId + 1));
  m_scene.MoveTo(kInside);
  ASSERT_TRUE(m_button.IsHover());
  const Point onOther{220, 50};
  // The move is not pumped, so it is still queued when the press arrives; the click must still go
  // to the other button, and the first must lose its hover state.
  m_scene.Input().MouseMove(m_scene.Page(), onOther);
  m_scene.Press(onOther);
  m_scene.Release(onOther);
  EXPECT_FALSE(m_button.IsHover());
  EXPECT_EQ(Commands(), (std::vector<Delivery>{{WM_COMMAND, PackWords(kId + 1, 0),
                                                static_cast<platform::LParam>(other.Handle())}}));
  other.Destroy();
}

TEST_F(CBitmapBtnTest, TooltipShowsWhenTheMouseRests) {
  // No tip window exists until a tooltip text is set.
  EXPECT_EQ(m_button.Tip(), nullptr) << "no tip window for a button without a text";
  m_button.SetTooltip(u"Apply the changes");
  ASSERT_NE(m_button.Tip(), nullptr);
  m_scene.MoveTo(kInside);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return m_button.Tip()->IsTipShown(); }));
  m_scene.MoveTo(kOutside);
  // Moving away hides the tip at once, without any wait.
  EXPECT_FALSE(m_button.Tip()->IsTipShown());
}

TEST_F(CBitmapBtnTest, CaptionRedrawsOnlyOnAChange) {
  m_button.SetCaption(u"Same");
  testsupport::PumpUntilIdle();
  // Setting the same caption again and unchecking an unchecked button present no new frame, so the
  // count stays the same.
  const std::uint64_t presented = platform::Display::Current()->PresentCount();
  m_button.SetCaption(u"Same");
  m_button.SetChecked(false);
  testsupport::PumpUntilIdle();
  EXPECT_EQ(platform::Display::Current()->PresentCount(), presented);
}

}  // namespace
}  // namespace controls
