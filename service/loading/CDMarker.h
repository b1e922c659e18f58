#pragma once

#include <string>
#include <string_view>

#include "platform/Window.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"

namespace service {

// The loading window's bar: the background image with the left part of the fill image over
// it, in proportion to the value, and a caption centred on top. The user may drag the value
// with the mouse while the bar is draggable.
class CDMarker : public platform::Window {
 public:
  CDMarker() = default;
  ~CDMarker() override;

  // A visible child at `rect` of `parent`, with an empty window text, showing `text`.
  bool Create(const platform::Rect& rect, std::u16string_view text, platform::WindowHandle parent);

  // The bar's own copies of the skin images, stretched to the bar's size.
  void SetImages(const platform::Bitmap& background, const platform::Bitmap& fill);
  void SetRange(int minimum, int maximum);
  // A value outside the range becomes the minimum. The bar is drawn again at once.
  void SetValue(int value);
  int Value() const { return m_value; }
  // How many columns of the fill image show: width × (value - minimum) / (maximum - minimum).
  int FillWidth() const;

  // The bar as the screen shows it, drawn at logical (0, 0) of `dc` in one step.
  void Draw(platform::DeviceContext& dc) const;

 protected:
  void OnPaint() override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnCaptureChanged(platform::WindowHandle newCapture) override;
  void OnKillFocus(platform::WindowHandle next) override;

 private:
  // Follows the mouse while dragging: the point is in the bar's own coordinates.
  void DragTo(platform::Point point);
  // The service thread is busy while the bar moves, so the bar is shown again at once
  // rather than when the queue is next served.
  void Redraw();

  platform::Bitmap m_background;
  platform::Bitmap m_fill;
  platform::Rect m_clientRect;
  int m_minimum = 0;
  int m_maximum = 10;
  int m_value = 0;
  bool m_draggable = true;
  bool m_dragging = false;
  std::u16string m_text;
  platform::WindowHandle m_parentWindow = 0;
};

}  // namespace service
