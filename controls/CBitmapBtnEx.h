#pragma once

#include <vector>

#include "controls/CBitmapBtn.h"

namespace controls {

// A skinned button that shows a picture over its state image (a profile picture, a colour
// swatch), optionally framed, and can swap its normal image for one of a list.
class CBitmapBtnEx : public CBitmapBtn {
 public:
  ~CBitmapBtnEx() override;

  // The list's bitmap at the selected index replaces the normal image; an index outside the
  // list keeps the normal image.
  void SetImageList(std::vector<platform::Bitmap> images);
  void SelectImage(int index);
  int SelectedImage() const { return m_selected; }
  // Drawn over the state image inside a one-pixel margin, stretched when its size differs.
  void SetPicture(platform::Bitmap picture);
  const platform::Bitmap& Picture() const { return m_picture; }
  // While hidden, the button draws nothing at all.
  void SetPictureVisible(bool visible);
  bool IsPictureVisible() const { return m_pictureVisible; }
  // A one-pixel frame: orange while hovered, white otherwise.
  void SetFrame(bool frame);

 protected:
  void DrawButton(platform::DeviceContext& dc) override;
  void ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice) override;

 private:
  std::vector<platform::Bitmap> m_list;
  int m_selected = -1;
  platform::Bitmap m_picture;
  bool m_pictureVisible = true;
  bool m_frame = false;
};

}  // namespace controls
