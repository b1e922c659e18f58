#pragma once

#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"
#include "service/loading/CDMarker.h"

namespace service {

// The service's loading window: a borderless popup shaped by its mask image, holding one bar
// that fills it. Nothing of the display, the fonts or the image decoders is touched before
// Create, so a service that never applies a whole profile never loads them.
class CProgressDlg : public platform::Window {
 public:
  // The size of the window itself (316 x 183 dialog units of an 8-point dialog font); the
  // mask cuts the visible bar out of its top-left corner.
  static constexpr platform::Size kTemplateSize{474, 297};

  CProgressDlg() = default;
  ~CProgressDlg() override;

  // Creates the window hidden, owned by `owner`, with its skins from `exeFolder` + "skins/"
  // and its caption from `exeFolder` + "Strings.xml". Missing skins leave an empty bar (and
  // a rectangular window without the mask); a missing text draws no caption.
  bool Create(platform::WindowHandle owner, const std::string& exeFolder);
  // Puts the window in the top-most band with its background centred on a screen of this
  // size, keeping the window's own size.
  void MoveToTopCentre(platform::Size screen);
  // 0..100; the bar is drawn again at once.
  void SetProgress(int value) { m_bar.SetValue(value); }

  // Shows the window and puts it on the screen at once.
  void ShowNow();

  CDMarker& Bar() { return m_bar; }
  const std::u16string& Text() const { return m_text; }
  platform::Size BackgroundSize() const { return m_backgroundSize; }

 protected:
  bool OnCreate() override;
  void OnPaint() override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnDestroy() override;

 private:
  std::string m_exeFolder;
  std::u16string m_text;
  platform::Bitmap m_mask;
  platform::Bitmap m_background;
  platform::Size m_backgroundSize;
  CDMarker m_bar;
};

}  // namespace service
