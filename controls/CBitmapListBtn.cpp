/*
 * Draws a list row as a skinned button: optional background picture, up to two alpha-blended
 * overlays picked by a bit mask, a colour-keyed resource icon, a zero-padded index number and the
 * caption, in that order. Wheel turns become scroll lines for the parent.
 */
#include "controls/CBitmapListBtn.h"

#include <cstdio>

#include "controls/ResourceBitmap.h"
#include "platform/Text.h"
#include "platform/controls/ControlMessages.h"

namespace controls {

namespace {

constexpr platform::ColorRef kIconKey = platform::Rgb(0, 0, 0);
constexpr int kNeverDrawnIcon = 1;

}  // namespace

CBitmapListBtn::~CBitmapListBtn() { Destroy(); }

void CBitmapListBtn::SetIndex(int index) {
  m_index = index;
  Invalidate();
}

void CBitmapListBtn::SetOverlays(platform::Bitmap first, platform::Bitmap second,
                                 platform::Point at) {
  m_overlays[0] = std::move(first);
  m_overlays[1] = std::move(second);
  m_overlayAt = at;
  Invalidate();
}

void CBitmapListBtn::SetOverlayMask(unsigned mask) {
  m_overlayMask = mask;
  Invalidate();
}

void CBitmapListBtn::SetIcon(int id, platform::Point at) {
  // The bitmap is reloaded only when the id changes; id 0 empties it.
  if (id != m_iconId) m_icon = id != 0 ? LoadResourceBitmap(id) : platform::Bitmap();
  m_iconId = id;
  m_iconAt = at;
  Invalidate();
}

void CBitmapListBtn::SetDrawBackground(bool draw) {
  m_drawBackground = draw;
  Invalidate();
}

void CBitmapListBtn::ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice) {
  if (m_drawBackground) dc.Blit({0, 0}, ShownSet()[choice.image]);
  for (int i = 0; i < 2; ++i) {
    const platform::Bitmap& overlay = m_overlays[i];
    // Bit 0 of the mask shows the first overlay and bit 1 the second: mask 2 draws only the
    // second.
    if ((m_overlayMask & (1u << i)) == 0 || overlay.IsEmpty()) continue;
    dc.AlphaBlend(platform::Rect{0, 0, overlay.Width(), overlay.Height()}.Offset(m_overlayAt),
                  overlay, overlay.Bounds());
  }
  // An icon with id kNeverDrawnIcon is loaded but not drawn, though its width still moves the text
  // below.
  const bool iconShown = !m_icon.IsEmpty() && m_iconId != kNeverDrawnIcon;
  if (iconShown) {
    dc.TransparentBlit(platform::Rect{0, 0, m_icon.Width(), m_icon.Height()}.Offset(m_iconAt),
                       m_icon, m_icon.Bounds(), kIconKey);
  }
  platform::Rect text = CaptionRect();
  // An icon at the left edge pushes the index and caption past its width.
  if (!m_icon.IsEmpty() && m_iconAt.x == 0) text.left += m_icon.Width();
  if (m_index >= 0) {
    char number[16];
    // At least two digits then a dot, so 7 becomes "07." and 123 "123.", in a left-aligned column
    // kNumberWidth wide before the caption.
    std::snprintf(number, sizeof number, "%02d.", m_index);
    const std::u16string shown = platform::Utf8ToUtf16(number);
    DrawCaptionText(dc, shown, {text.left, text.top, text.left + kNumberWidth, text.bottom}, choice,
                    kAlignLeft);
    text.left += kNumberWidth;
  }
  if (!Caption().empty()) DrawCaption(dc, text, choice);
}

void CBitmapListBtn::OnMouseWheel(int delta, platform::Point, std::uint32_t) {
  // One scroll line per wheel message whatever its size; a negative delta scrolls down.
  if (delta == 0) return;
  platform::SendToWindow(Parent(), platform::WM_VSCROLL,
                         delta < 0 ? platform::SB_LINEDOWN : platform::SB_LINEUP,
                         static_cast<platform::LParam>(Handle()));
}

}  // namespace controls
