/*
 * Draws the state image, with the selected list bitmap in place of the normal one, then the
 * picture, the frame and the caption, each over the last. Hiding the picture skips the whole base
 * drawing, file icon included.
 */
#include "controls/CBitmapBtnEx.h"

namespace controls {

namespace {

constexpr platform::ColorRef kHoverFrame = platform::Rgb(236, 108, 0);
constexpr platform::ColorRef kFrame = platform::Rgb(255, 255, 255);

}  // namespace

CBitmapBtnEx::~CBitmapBtnEx() { Destroy(); }

void CBitmapBtnEx::SetImageList(std::vector<platform::Bitmap> images) {
  m_list = std::move(images);
  Invalidate();
}

void CBitmapBtnEx::SelectImage(int index) {
  m_selected = index;
  Invalidate();
}

void CBitmapBtnEx::SetPicture(platform::Bitmap picture) {
  m_picture = std::move(picture);
  Invalidate();
}

void CBitmapBtnEx::SetPictureVisible(bool visible) {
  m_pictureVisible = visible;
  Invalidate();
}

void CBitmapBtnEx::SetFrame(bool frame) {
  m_frame = frame;
  Invalidate();
}

void CBitmapBtnEx::DrawButton(platform::DeviceContext& dc) {
  if (m_pictureVisible) CBitmapBtn::DrawButton(dc);
}

void CBitmapBtnEx::ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice) {
  // A negative or too-large index, the starting -1 included, falls back to the skin's normal
  // image; other states always use the skin.
  const bool listed = m_selected >= 0 && m_selected < static_cast<int>(m_list.size());
  const platform::Bitmap& state = choice.image == ButtonImage::kNormal && listed
                                      ? m_list[static_cast<std::size_t>(m_selected)]
                                      : ShownSet()[choice.image];
  dc.Blit({0, 0}, state);
  const platform::Rect client = ClientRect();
  // One pixel in from each edge: a 40 by 30 client gives 1,1 to 39,29, room for a 38 by 28
  // picture.
  const platform::Rect inside{1, 1, client.right - 1, client.bottom - 1};
  if (!m_picture.IsEmpty() && !inside.IsEmpty()) {
    if (m_picture.Width() == inside.Width() && m_picture.Height() == inside.Height()) {
      dc.Blit(inside.TopLeft(), m_picture);
    } else {
      dc.StretchBlit(inside, m_picture, m_picture.Bounds(), platform::StretchMode::kHalftone);
    }
  }
  if (m_frame) dc.FrameRect(client, IsHover() ? kHoverFrame : kFrame);
  if (!Caption().empty()) DrawCaption(dc, CaptionRect(), choice);
}

}  // namespace controls
