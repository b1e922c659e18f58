#pragma once

#include "controls/CBitmapBtn.h"

namespace controls {

// An entry of a list of skinned buttons (the rows of a skinned menu): a number, an icon, two
// overlays, and the wheel turned into scroll commands for its parent.
class CBitmapListBtn : public CBitmapBtn {
 public:
  // A numbered entry's text starts this far right, after its "%02d." number.
  static constexpr int kNumberWidth = 40;

  ~CBitmapListBtn() override;

  // -1: no number.
  void SetIndex(int index);
  int Index() const { return m_index; }
  // Bit 0 shows the first overlay, bit 1 the second; both are drawn by their alpha at `at`.
  void SetOverlays(platform::Bitmap first, platform::Bitmap second, platform::Point at);
  void SetOverlayMask(unsigned mask);
  // The library's bitmap `id` (0: none; 1 is loaded but never drawn), black being
  // transparent, at `at`; with at.x == 0 the text starts after the icon.
  void SetIcon(int id, platform::Point at);
  int IconId() const { return m_iconId; }
  // Without its background the entry draws only what lies over it.
  void SetDrawBackground(bool draw);

 protected:
  void ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice) override;
  void OnMouseWheel(int delta, platform::Point screen, std::uint32_t keyState) override;

 private:
  int m_index = -1;
  platform::Bitmap m_overlays[2];
  platform::Point m_overlayAt;
  unsigned m_overlayMask = 0;
  int m_iconId = 0;
  platform::Bitmap m_icon;
  platform::Point m_iconAt;
  bool m_drawBackground = true;
};

}  // namespace controls
