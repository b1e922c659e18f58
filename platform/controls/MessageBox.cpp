/*
 * Builds and runs the modal message box. The type bits pick the buttons, the icon and the default
 * button. Measure sizes the box around the wrapped text, OnInitDialog lays the buttons out along
 * the footer, and any of the box's buttons ends the dialog with that button's id. MessageBox first
 * hands the request to the scripted answer kept in Answer() and shows nothing when one is set;
 * otherwise it turns a Cancel result into the type's Escape answer.
 */
#include "platform/controls/MessageBox.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/PushButton.h"
#include "platform/display/Display.h"

namespace platform {
namespace {

constexpr int kPadding = 24;
constexpr int kIconSize = 36;
constexpr int kIconGap = 16;
constexpr int kMaxTextWidth = 400;
constexpr int kMinWidth = 360;
constexpr int kFooterHeight = 64;
constexpr Size kButtonSize{96, 32};
constexpr int kButtonGap = 8;

// A function-local static, so the scripted answer starts empty and every MessageBox call shares
// it; SetMessageBoxAnswer swaps it.
MessageBoxAnswer& Answer() {
  static MessageBoxAnswer answer;
  return answer;
}

struct ButtonSpec {
  int id;
  const char16_t* label;
};

// Only the bits under MB_TYPEMASK count, and any type other than OK/Cancel or Yes/No gets the
// single OK button.
std::vector<ButtonSpec> ButtonsOf(std::uint32_t type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO:
      return {{IDYES, u"Yes"}, {IDNO, u"No"}};
    default:
      return {{IDOK, u"OK"}};
  }
}

struct IconLook {
  ColorRef color;
  const char16_t* glyph;
};

// The icon as a coloured disc with its sign; no icon for other values.
std::optional<IconLook> IconOf(std::uint32_t type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
      return IconLook{Rgb(220, 38, 38), u"\u2715"};
    case MB_ICONQUESTION:
      return IconLook{Rgb(37, 99, 235), u"?"};
    case MB_ICONWARNING:
      return IconLook{Rgb(217, 119, 6), u"!"};
    case MB_ICONINFORMATION:
      return IconLook{Rgb(37, 99, 235), u"i"};
    default:
      return std::nullopt;
  }
}

Font IconFont() {
  Font font = theme::ControlFont();
  font.height = 20;
  font.weight = 700;
  return font;
}

class MessageBoxDialog final : public Dialog {
 public:
  MessageBoxDialog(std::u16string_view text, std::uint32_t type)
      : m_text(text), m_type(type), m_icon(IconOf(type)), m_buttonSpecs(ButtonsOf(type)) {}
  ~MessageBoxDialog() override { Destroy(); }

  // The box's size for its text: the text wraps at a readable width, the box grows to fit.
  Size Measure() {
    // The 1 x 1 bitmap only supplies a device context to measure with; nothing is drawn on it.
    Bitmap scratch(1, 1);
    DeviceContext measure(scratch);
    const Size text = measure.MeasureText(m_text, theme::ControlFont(), kMaxTextWidth);
    const int iconPart = m_icon ? kIconSize + kIconGap : 0;
    const int buttons = static_cast<int>(m_buttonSpecs.size()) * (kButtonSize.width + kButtonGap);
    // For example, a 400-pixel-wide text with an icon gives 48 + 52 + 400 = 500. Two buttons need
    // only 2 x 104 + 48 = 256, so short texts fall back to the 360 minimum.
    const int width =
        std::max({kMinWidth, 2 * kPadding + iconPart + text.width, buttons + 2 * kPadding});
    // Measure must run before painting, because PaintBody draws the text into this rectangle.
    m_textRect = Rect{kPadding + iconPart, kCaptionHeight + kPadding, width - kPadding,
                      kCaptionHeight + kPadding + std::max(text.height, m_icon ? kIconSize : 0)};
    // A single line sits level with the icon's middle.
    if (m_icon && text.height < kIconSize) {
      // For example, text 20 pixels high beside the 36-pixel icon moves down (36 - 20) / 2 = 8
      // pixels.
      m_textRect.top += (kIconSize - text.height) / 2;
      m_textRect.bottom = m_textRect.top + text.height;
    }
    const int bodyBottom =
        kCaptionHeight + kPadding + std::max(text.height, m_icon ? kIconSize : 0);
    return Size{width, bodyBottom + kPadding + kFooterHeight};
  }

 protected:
  bool OnInitDialog() override {
    const Rect all = ClientRect();
    // Starts one gap to the right of the padded edge because each step removes the gap first. The
    // last button's right side therefore lands at right - kPadding, and neighbouring buttons sit
    // kButtonGap apart.
    int right = all.right - kPadding + kButtonGap;
    const int top = all.bottom - kFooterHeight + (kFooterHeight - kButtonSize.height) / 2;
    // MB_DEFBUTTON2 on a one-button box falls back to the first button, so the index always names
    // an existing button.
    const std::size_t defaultIndex =
        (m_type & MB_DEFMASK) == MB_DEFBUTTON2 && m_buttonSpecs.size() > 1 ? 1 : 0;
    m_buttons.resize(m_buttonSpecs.size());
    // Laid out from the right, so the last button stands at the right edge.
    for (std::size_t i = m_buttonSpecs.size(); i-- > 0;) {
      right -= kButtonGap;
      const Rect rect{right - kButtonSize.width, top, right, top + kButtonSize.height};
      right = rect.left;
      m_buttons[i] = std::make_unique<PushButton>();
      const std::uint32_t style =
          WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      if (!m_buttons[i]->Create(Handle(), static_cast<std::uint32_t>(m_buttonSpecs[i].id), rect,
                                style, m_buttonSpecs[i].label)) {
        return false;
      }
    }
    // InitialFocus and DefaultCommand read this handle and id, which is how the default button
    // gets the first focus.
    m_default = m_buttons[defaultIndex]->Handle();
    m_defaultId = static_cast<std::uint32_t>(m_buttonSpecs[defaultIndex].id);
    return true;
  }
  std::uint32_t DefaultCommand() const override { return m_defaultId; }
  WindowHandle InitialFocus() const override { return m_default; }
  // Escape ends the dialog with the type's Escape answer, not with a plain IDCANCEL.
  void OnCancel() override { EndDialog(MessageBoxEscapeAnswer(m_type)); }
  bool OnCommand(std::uint32_t id, std::uint32_t code, WindowHandle control) override {
    for (const ButtonSpec& spec : m_buttonSpecs) {
      // Only the ids of this box's own buttons end it; every other command goes on to Dialog.
      if (static_cast<std::uint32_t>(spec.id) != id) continue;
      EndDialog(spec.id);
      return true;
    }
    return Dialog::OnCommand(id, code, control);
  }
  void PaintBody(DeviceContext& dc) override {
    PaintFooter(dc, kFooterHeight);
    if (m_icon) {
      const Rect icon{kPadding, kCaptionHeight + kPadding, kPadding + kIconSize,
                      kCaptionHeight + kPadding + kIconSize};
      // A radius of half the size turns the square into a disc.
      theme::FillRoundRect(dc, icon, kIconSize / 2.0, m_icon->color);
      dc.DrawText(m_icon->glyph, icon, IconFont(), Rgb(255, 255, 255),
                  kTextCenter | kTextVCenter | kTextSingleLine);
    }
    dc.DrawText(m_text, m_textRect, theme::ControlFont(), theme::kText, kTextWordBreak);
  }

 private:
  std::u16string m_text;
  std::uint32_t m_type;
  std::optional<IconLook> m_icon;
  std::vector<ButtonSpec> m_buttonSpecs;
  std::vector<std::unique_ptr<PushButton>> m_buttons;
  WindowHandle m_default = 0;
  std::uint32_t m_defaultId = IDOK;
  Rect m_textRect;
};

}  // namespace

int MessageBoxEscapeAnswer(std::uint32_t type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

int MessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption,
               std::uint32_t type) {
  if (Answer()) {
    // The request carries owned copies of the text and caption, so the callback may keep them.
    return Answer()(MessageBoxRequest{owner, std::u16string(text), std::u16string(caption), type});
  }
  Display::Open();
  MessageBoxDialog box(text, type);
  const int answer = box.DoModal(owner, caption, box.Measure());
  // Closing a box that could not be shown or was destroyed counts as Escape.
  return answer == IDCANCEL ? MessageBoxEscapeAnswer(type) : answer;
}

MessageBoxAnswer SetMessageBoxAnswer(MessageBoxAnswer answer) {
  // std::exchange returns the previous answer, so a caller can put it back later.
  return std::exchange(Answer(), std::move(answer));
}

}  // namespace platform
