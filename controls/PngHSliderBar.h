#pragma once

#include <cstdint>
#include <string_view>

#include "controls/SliderGeometry.h"
#include "platform/Window.h"
#include "platform/graphics/Bitmap.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace controls {

// The pictures of a slider's thumb; the disabled and hover ones may be empty.
struct SliderThumbImages {
  platform::Bitmap normal;
  platform::Bitmap disabled;
  platform::Bitmap hover;
};

// A horizontal slider drawn from the page's images: the empty track is cut from the
// page's normal image, the filled track from its pressed image, with a thumb picture on
// top. The owner, which must be the slider's parent, writes the position; the slider only
// tells it the value the mouse points at, posting kSliderNotification with the value and
// the slider's id.
class CPngHSliderBar : public platform::Window {
 public:
  static constexpr std::uint32_t kSliderNotification = 1136;

  ~CPngHSliderBar() override { Destroy(); }

  // Creates the visible slider at `rect` (the owner's client coordinates) over the range
  // 0..10 at position 0.
  bool Create(const platform::Rect& rect, std::uint32_t id, platform::WindowHandle owner);
  // Creates it where the layout entry places it, with its track cut from the page's
  // normal and pressed images at that place and the given thumb.
  bool CreateFromLayout(const xml::CXmlDoc& layouts, std::u16string_view section,
                        std::u16string_view entry, std::uint32_t id, platform::WindowHandle owner,
                        const platform::Bitmap& pageNormal, const platform::Bitmap& pagePressed,
                        SliderThumbImages thumb);

  // Cuts the empty and the filled track from two page images at the slider's place.
  void SetTrackImages(const platform::Bitmap& pageNormal, const platform::Bitmap& pagePressed);
  // The thumb's size is the normal picture's; from now on the thumb sits at the top.
  void SetThumbImages(SliderThumbImages thumb);

  // Clamps the position into the new range; redraws when the range changed.
  void SetRange(int minimum, int maximum);
  void SetPos(int position);
  int GetPos() const { return m_position; }
  int GetRangeMin() const { return m_geometry.minimum; }
  int GetRangeMax() const { return m_geometry.maximum; }
  std::uint32_t Id() const { return m_id; }
  bool IsHovered() const { return m_hover; }
  bool IsDragging() const { return m_dragging; }

  // The thumb's rectangle in the slider's client coordinates.
  platform::Rect ThumbRect() const;

 protected:
  void OnPaint() override;
  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnCaptureChanged(platform::WindowHandle newCapture) override;
  void OnEnable(bool enabled) override;
  void OnSize(std::uint32_t type, int width, int height) override;

 private:
  void SetHover(bool hover);
  void Notify(int value) const;
  const platform::Bitmap& ThumbPicture() const;

  std::uint32_t m_id = 0;
  platform::WindowHandle m_owner = 0;
  SliderGeometry m_geometry;
  int m_position = 0;
  platform::Bitmap m_track;
  platform::Bitmap m_fill;
  SliderThumbImages m_thumb;
  bool m_thumbAtTop = false;
  bool m_hover = false;
  bool m_dragging = false;
};

}  // namespace controls
