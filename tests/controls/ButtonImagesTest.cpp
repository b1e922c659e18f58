/*
 * Tests cutting a button's state pictures out of page images, tinting them into a lit set, and
 * building a button from an XML layout entry plus a strings document. The page images are
 * coordinate images, so a pixel's red and green give back the page point it came from: a colour of
 * (10, 20, 1) proves the cut started at (10, 20) of the normal page.
 */
#include <gtest/gtest.h>

#include "ButtonScene.h"
#include "controls/ButtonFromLayout.h"
#include "controls/ButtonTint.h"
#include "platform/graphics/DeviceContext.h"
#include "xml/CXmlDoc.h"

namespace controls {
namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::Rect;
using platform::Rgb;

// A page image whose every pixel tells where it lies: red = x, green = y.
Bitmap CoordinateImage(int width, int height, std::uint8_t blue) {
  Bitmap image(width, height);
  // Coordinates pass through uint8_t, so pages over 256 wide or high would repeat colours; the
  // images here stay within 120 by 100.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Row(y)[x] = platform::OpaquePixel(
          Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), blue));
  // Rows are written directly, so the image is marked dirty; ColourAt flushes before it reads a
  // pixel.
  image.MarkDirty();
  return image;
}

ColorRef ColourAt(const Bitmap& bitmap, int x, int y) {
  bitmap.Flush();
  return platform::ColorOfPixel(bitmap.PixelAt(x, y));
}

TEST(ButtonImagesTest, EachStateIsCutFromItsPageAtTheButtonsRectangle) {
  const Bitmap normal = CoordinateImage(100, 80, 1), hover = CoordinateImage(100, 80, 2);
  PageImages page;
  page.pages = {&normal, &hover, nullptr, nullptr};
  // The rectangle is left, top, right, bottom: the cut is 30 by 40, its pixel (0, 0) is page pixel
  // (10, 20) and its pixel (29, 39) is page pixel (39, 59); a null page gives an empty picture.
  const ButtonImageSet set = CutButtonImages(page, Rect{10, 20, 40, 60});
  EXPECT_EQ(set[ButtonImage::kNormal].Size(), (platform::Size{30, 40}));
  EXPECT_EQ(ColourAt(set[ButtonImage::kNormal], 0, 0), Rgb(10, 20, 1));
  EXPECT_EQ(ColourAt(set[ButtonImage::kHover], 29, 39), Rgb(39, 59, 2));
  EXPECT_TRUE(set[ButtonImage::kPressed].IsEmpty());

  // With perButton set, the same rectangle gives colour (0, 0, 1) at (0, 0): the picture starts at
  // the page's origin instead of at the rectangle.
  page.perButton = true;
  EXPECT_EQ(ColourAt(CutButtonImages(page, Rect{10, 20, 40, 60})[ButtonImage::kNormal], 0, 0),
            Rgb(0, 0, 1));
}

TEST(ButtonTintTest, ChannelsAreScaledByTheFirstByteWhichBecomesTheAlpha) {
  ButtonImageSet plain;
  for (ButtonImage state : {ButtonImage::kNormal, ButtonImage::kHover}) {
    Bitmap image(3, 1);
    image.Row(0)[0] = 0xFF0000FF;  // first byte 255
    image.Row(0)[1] = 0xFF204080;  // first byte 128
    image.Row(0)[2] = 0xFF336600;  // first byte 0
    image.MarkDirty();
    plain[state] = std::move(image);
  }
  const ButtonImageSet lit = TintImages(plain, Rgb(200, 100, 50));
  for (ButtonImage state :
       {ButtonImage::kNormal, ButtonImage::kDisabled, ButtonImage::kHover, ButtonImage::kPressed}) {
    const Bitmap& image = lit[state];
    image.Flush();
    // Bytes B, G, R, A: blue, green and red of the colour times g / 255, then g.
    EXPECT_EQ(image.PixelAt(0, 0), 0xFFC86432u);
    // Worked for colour (200, 100, 50) and first byte 128: 200 * 128 / 255 gives 100 (0x64), 100
    // gives 50 (0x32), 50 gives 25 (0x19), and the alpha is 0x80, so 0x80643219.
    EXPECT_EQ(image.PixelAt(1, 0), 0x80643219u);
    // Only the normal and hover pictures are given; the lit disabled picture comes out like the
    // normal one and the lit pressed picture like the hover one, as the differing third pixel
    // shows.
    const bool fromHover = state == ButtonImage::kHover || state == ButtonImage::kPressed;
    EXPECT_EQ(image.PixelAt(2, 0), fromHover ? 0xFFFFFFFFu : 0xFF336600u);
  }
}

// An entry is name, left, top, width, height, tooltip, toggle: BUTTON_OK gives the rectangle {10,
// 20, 40, 60}, the tooltip "Confirm" and a toggle style.
constexpr char kLayouts[] =
    "<BUTTONS><PAGE>"
    "<BUTTON_OK>BUTTON_OK,10,20,30,40,Confirm,TRUE</BUTTON_OK>"
    "<BUTTON_X>X,5,6,7,8,,FALSE</BUTTON_X>"
    "</PAGE></BUTTONS>";
constexpr char kStrings[] = "<STRINGS><PAGE><BUTTON_OK>Apply</BUTTON_OK></PAGE></STRINGS>";
constexpr char kOwnLayouts[] = "<KEYS><PAGE><BUTTON_OK>K,1,2,3,4,,FALSE</BUTTON_OK></PAGE></KEYS>";

class ButtonFromLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_layouts.LoadFromMemory(kLayouts));
    ASSERT_TRUE(m_strings.LoadFromMemory(kStrings));
    // The documents are the layouts, the strings, a font face and a font height of 14; all four
    // state pages share one coordinate image.
    m_documents = {&m_layouts, &m_strings, u"DejaVu Sans", 14};
    m_page.pages = {&m_normal, &m_normal, &m_normal, &m_normal};
  }

  test::ButtonScene m_scene;
  Bitmap m_normal = CoordinateImage(120, 100, 7);
  xml::CXmlDoc m_layouts, m_strings;
  ButtonDocuments m_documents;
  PageImages m_page;
  CBitmapBtn m_button;
};

TEST_F(ButtonFromLayoutTest, TakesPlaceTooltipToggleCaptionAndPictures) {
  ASSERT_TRUE(CreateButtonFromLayout(
      m_button, m_page, m_documents,
      {.section = u"PAGE", .entry = u"BUTTON_OK", .id = 5, .withCaption = true, .textOffset = 4},
      m_scene.Page()));
  EXPECT_EQ(m_button.WindowRect(), (Rect{10, 20, 40, 60}));
  EXPECT_TRUE(m_button.IsVisible());
  EXPECT_EQ(m_button.ControlId(), 5u);
  EXPECT_EQ(m_button.Tooltip(), u"Confirm");
  EXPECT_TRUE(m_button.IsToggleStyle());
  EXPECT_EQ(m_button.Caption(), u"Apply");
  EXPECT_EQ(m_button.CaptionFont().face, u"DejaVu Sans");
  EXPECT_EQ(m_button.CaptionFont().height, 14);
  // The lit disabled picture still shows the plain page pixel (10, 20, 7).
  EXPECT_EQ(ColourAt(m_button.PlainImages()[ButtonImage::kNormal], 0, 0), Rgb(10, 20, 7));
  EXPECT_EQ(ColourAt(m_button.LitImages()[ButtonImage::kDisabled], 0, 0), Rgb(10, 20, 7));
}

TEST_F(ButtonFromLayoutTest, OffsetAndOwnDocumentMoveTheButtonAndItsCut) {
  xml::CXmlDoc own;
  ASSERT_TRUE(own.LoadFromMemory(kOwnLayouts));
  m_page.layoutDocument = &own;
  // The button's own layout document supplies K,1,2,3,4 and the offset is added: left 1 + 50 and
  // top 2 + 10, with width 3 and height 4, gives {51, 12, 54, 16}, and the cut follows, so pixel
  // (0, 0) is (51, 12, 7).
  m_page.offset = {50, 10};
  ASSERT_TRUE(CreateButtonFromLayout(m_button, m_page, m_documents,
                                     {.section = u"PAGE", .entry = u"BUTTON_OK", .fontHeight = 9},
                                     m_scene.Page()));
  EXPECT_EQ(m_button.WindowRect(), (Rect{51, 12, 54, 16}));
  EXPECT_EQ(ColourAt(m_button.PlainImages()[ButtonImage::kNormal], 0, 0), Rgb(51, 12, 7));
  // withCaption is not set, so no caption is taken, and fontHeight 9 replaces the documents' 14.
  EXPECT_TRUE(m_button.Caption().empty());
  EXPECT_FALSE(m_button.IsToggleStyle());
  EXPECT_EQ(m_button.CaptionFont().height, 9);
}

TEST_F(ButtonFromLayoutTest, MissingEntryGivesAnEmptyButtonAtTheOrigin) {
  // An entry missing from the layout still creates the button, with an empty rectangle, tooltip
  // and caption.
  ASSERT_TRUE(CreateButtonFromLayout(m_button, m_page, m_documents,
                                     {.section = u"PAGE", .entry = u"ABSENT", .withCaption = true},
                                     m_scene.Page()));
  EXPECT_EQ(m_button.WindowRect(), Rect{});
  EXPECT_TRUE(m_button.Tooltip().empty());
  EXPECT_TRUE(m_button.Caption().empty());
}

}  // namespace
}  // namespace controls
