#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/ButtonImages.h"
#include "controls/ButtonPicture.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/ToolTip.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Font.h"

namespace controls {

// Private notifications of a skinned button to its parent (lParam: the button's handle
// unless said otherwise).
inline constexpr platform::WParam kToggleCommand = 23;   // WM_COMMAND, sent
inline constexpr platform::WParam kRepeatCommand = 122;  // WM_COMMAND, posted
inline constexpr std::uint32_t kRightClickCode = 255;    // WM_COMMAND high word, sent
inline constexpr std::uint32_t kDragOverMessage = 1251;  // 0x4E3, sent; lParam: own number
inline constexpr platform::WParam kDragLeftButton = 1;   // kDragOverMessage's wParam on leave
inline constexpr std::uint32_t kDropMessage = 1425;      // 0x591, posted; lParam: own number
inline constexpr std::uint64_t kRepeatTimer = 256;

// Where a caption's offset is measured from.
enum class TextSide { kLeft, kRight };

// A push button drawn entirely from pictures cut out of its page's skin images, with an
// optional caption over them. It tracks the mouse itself (hover with the capture), and
// tells its parent about clicks, toggles, right clicks, repeats and drops.
class CBitmapBtn : public platform::PushButton {
 public:
  static constexpr int kAlignLeft = 0;
  static constexpr int kAlignCentre = 1;
  static constexpr int kAlignRight = 2;

  CBitmapBtn();
  ~CBitmapBtn() override;

  // An owner-drawn child of `parent` that reports clicks with `id`; no tab stop, no border.
  bool CreateButton(const platform::Rect& rect, platform::WindowHandle parent, std::uint32_t id,
                    bool visible = true);

  // Both the plain and the lit set receive the pictures.
  void SetImages(ButtonImageSet images);
  // A lit set of its own (the lighting page's second images).
  void SetLitImages(ButtonImageSet images);
  const ButtonImageSet& PlainImages() const { return m_plain; }
  const ButtonImageSet& LitImages() const { return m_lit; }
  void SetLit(bool lit);
  bool IsLit() const { return m_isLit; }
  // The lit set becomes the plain pictures coloured `colour` (see TintImages).
  void Tint(platform::ColorRef colour);

  // Redraws only on a change.
  void SetChecked(bool checked);
  bool IsChecked() const { return m_checked; }
  void SetToggleStyle(bool toggle) { m_toggle = toggle; }
  bool IsToggleStyle() const { return m_toggle; }
  bool IsHover() const { return m_hover; }
  // While pressed, the picture is drawn one pixel lower.
  void SetPressShift(bool shift) { m_pressShift = shift; }

  // Redraws only on a change.
  void SetCaption(std::u16string_view caption, int offset = 0, TextSide side = TextSide::kRight);
  const std::u16string& Caption() const { return m_caption; }
  void SetAlignment(int alignment);
  void SetFontFace(std::u16string_view face);
  void SetFontHeight(int height);
  const platform::Font& CaptionFont() const { return m_font; }
  // Replaces the client rectangle as the caption's place; nullopt goes back to it.
  void SetTextRect(std::optional<platform::Rect> rect);
  void SetTextColours(platform::ColorRef normal, platform::ColorRef pressed);
  void SetDisabledTextColour(platform::ColorRef disabled);

  // Shown by the button's own tooltip once the mouse rests on it; empty: none.
  void SetTooltip(std::u16string_view text);
  const std::u16string& Tooltip() const { return m_tooltip; }
  const platform::ToolTip* Tip() const { return m_tip.get(); }

  platform::LParam WindowProc(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) override;

  // The desktop's icon of the file is drawn at (2, 2); an empty path removes it.
  void SetFileIcon(const std::string& path);
  const std::string& FileIcon() const { return m_fileIconPath; }

  // While the left button is held, a repeat command goes to the parent every interval.
  void SetAutoRepeat(bool on, std::uint32_t intervalMs = 100);

  // Pressing the button drags `number` to other buttons.
  void EnableDrag(bool on, int number = 0);
  // Accepts dragged numbers from `low` to `high`; `ownNumber` goes with every notice.
  void RegisterDropTarget(int low, int high, int ownNumber);
  bool AcceptsDrop(int number) const;
  int DropNumber() const { return m_dropOwnNumber; }

  // The picture and caption colour the button would show now.
  PictureChoice CurrentChoice() const;

 protected:
  void OnPaint() override;
  // Draws the whole button onto `dc` at (0, 0): the picture and caption (one pixel lower
  // while pressed with the press shift), then the file icon.
  virtual void DrawButton(platform::DeviceContext& dc);
  // The picture and the caption.
  virtual void ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice);
  // The caption in `rect` with the colour of `choice`, as every skinned button draws it.
  void DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect,
                   const PictureChoice& choice) const;
  // Any text as the caption is drawn: font, colour of `choice`, one line, centred vertically,
  // ellipsis at the end.
  void DrawCaptionText(platform::DeviceContext& dc, std::u16string_view text,
                       const platform::Rect& rect, const PictureChoice& choice,
                       int alignment) const;
  // The caption's rectangle before alignment: the text rectangle (or the client area) with
  // the offset applied.
  platform::Rect CaptionRect() const;
  void DrawFileIcon(platform::DeviceContext& dc) const;
  // The pictures as the screen shows them (see ScreenImages).
  const ButtonImageSet& ShownSet() const;

  void OnMouseMove(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonUp(platform::Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(platform::Point point, std::uint32_t keyState) override;
  void OnRButtonDown(platform::Point point, std::uint32_t keyState) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnKeyUp(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnMouseLeave() override;
  void OnKillFocus(platform::WindowHandle next) override;
  void OnCaptureChanged(platform::WindowHandle newCapture) override;
  void OnTimer(std::uint64_t id) override;
  void OnEnable(bool enabled) override;
  void OnSize(std::uint32_t type, int width, int height) override;
  void OnDestroy() override;

 private:
  void SendToParent(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
  void PostToParent(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
  bool CursorOver(platform::Point client) const;
  void TrackHover(platform::Point point, std::uint32_t keyState);
  void Toggle();
  bool PassPressOn(std::uint32_t message, platform::Point point, std::uint32_t keyState);
  void UpdateTip();

  ButtonImageSet m_plain;
  ButtonImageSet m_lit;
  std::optional<ButtonImageSet> m_plainOnScreen;  // only for pictures that are see-through
  std::optional<ButtonImageSet> m_litOnScreen;
  bool m_isLit = false;
  bool m_checked = false;
  bool m_toggle = false;
  bool m_hover = false;
  bool m_leftHeld = false;  // the left button went down on it and is held
  bool m_pressShift = false;
  std::u16string m_caption;
  platform::Font m_font;
  int m_alignment = kAlignCentre;
  int m_textOffset = 0;
  TextSide m_textSide = TextSide::kRight;
  std::optional<platform::Rect> m_textRect;
  platform::ColorRef m_normalText;
  platform::ColorRef m_pressedText;
  platform::ColorRef m_disabledText;
  std::u16string m_tooltip;
  std::unique_ptr<platform::ToolTip> m_tip;
  std::string m_fileIconPath;
  platform::Bitmap m_fileIcon;
  bool m_autoRepeat = false;
  std::uint32_t m_repeatMs = 100;
  bool m_dragEnabled = false;
  int m_dragNumber = 0;
  bool m_dragging = false;
  bool m_dropTarget = false;
  int m_dropLow = 0;
  int m_dropHigh = -1;
  int m_dropOwnNumber = 0;
};

}  // namespace controls
