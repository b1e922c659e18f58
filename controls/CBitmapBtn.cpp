#include "controls/CBitmapBtn.h"

#include "controls/ButtonDrag.h"
#include "controls/ButtonTint.h"
#include "controls/FileIcon.h"
#include "platform/DecimalText.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/WindowTree.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
constexpr platform::ColorRef kGrey = platform::Rgb(128, 128, 128);
constexpr platform::Point kFileIconAt{2, 2};
constexpr int kFileIconSize = 32;

}  // namespace

CBitmapBtn::CBitmapBtn() : m_normalText(kWhite), m_pressedText(kWhite), m_disabledText(kGrey) {
  m_font.face = u"Arial";
  m_font.height = 16;
  m_font.weight = 700;
}

CBitmapBtn::~CBitmapBtn() { Destroy(); }

bool CBitmapBtn::CreateButton(const platform::Rect& rect, platform::WindowHandle parent,
                              std::uint32_t id, bool visible) {
  m_id = id;
  if (!Create(u"", rect, parent, 0, visible ? platform::WS_VISIBLE : 0)) return false;
  UpdateTip();
  return true;
}

void CBitmapBtn::SetImages(ButtonImageSet images) {
  m_lit = images.Clone();
  m_plain = std::move(images);
  Invalidate();
}

void CBitmapBtn::SetLit(bool lit) {
  if (m_isLit == lit) return;
  m_isLit = lit;
  Invalidate();
}

void CBitmapBtn::Tint(platform::ColorRef colour) {
  m_lit = TintImages(m_plain, colour);
  Invalidate();
}

void CBitmapBtn::SetChecked(bool checked) {
  if (m_checked == checked) return;
  m_checked = checked;
  Invalidate();
}

void CBitmapBtn::SetCaption(std::u16string_view caption, int offset, TextSide side) {
  if (m_caption == caption && m_textOffset == offset && m_textSide == side) return;
  m_caption = caption;
  m_textOffset = offset;
  m_textSide = side;
  Invalidate();
}

void CBitmapBtn::SetAlignment(int alignment) {
  m_alignment = alignment;
  Invalidate();
}

void CBitmapBtn::SetFontFace(std::u16string_view face) {
  m_font.face = face;
  Invalidate();
}

void CBitmapBtn::SetFontHeight(int height) {
  m_font.height = height;
  Invalidate();
}

void CBitmapBtn::SetTextRect(std::optional<platform::Rect> rect) {
  m_textRect = rect;
  Invalidate();
}

void CBitmapBtn::SetTextColours(platform::ColorRef normal, platform::ColorRef pressed) {
  m_normalText = normal;
  m_pressedText = pressed;
  Invalidate();
}

void CBitmapBtn::SetDisabledTextColour(platform::ColorRef disabled) {
  m_disabledText = disabled;
  Invalidate();
}

void CBitmapBtn::SetTooltip(std::u16string_view text) {
  m_tooltip = text;
  UpdateTip();
}

// The tip window is made only for a button that has a text to show.
void CBitmapBtn::UpdateTip() {
  if (Handle() == 0) return;
  if (m_tooltip.empty()) {
    if (m_tip != nullptr) m_tip->DelTool(Handle());
    return;
  }
  if (m_tip == nullptr) {
    auto tip = std::make_unique<platform::ToolTip>();
    if (!tip->Create(platform::WindowTree::Instance().TopLevelOf(Handle()))) return;
    m_tip = std::move(tip);
  }
  m_tip->AddTool(Handle(), m_tooltip);
}

platform::LParam CBitmapBtn::WindowProc(std::uint32_t message, platform::WParam wParam,
                                        platform::LParam lParam) {
  if (m_tip != nullptr) m_tip->RelayEvent(Handle(), message, wParam, lParam);
  return Window::WindowProc(message, wParam, lParam);
}

void CBitmapBtn::SetFileIcon(const std::string& path) {
  m_fileIconPath = path;
  m_fileIcon = path.empty() ? platform::Bitmap() : LoadFileIcon(path, kFileIconSize);
  Invalidate();
}

void CBitmapBtn::SetAutoRepeat(bool on, std::uint32_t intervalMs) {
  m_autoRepeat = on;
  m_repeatMs = intervalMs;
}

void CBitmapBtn::EnableDrag(bool on, int number) {
  m_dragEnabled = on;
  m_dragNumber = number;
}

void CBitmapBtn::RegisterDropTarget(int low, int high, int ownNumber) {
  m_dropTarget = true;
  m_dropLow = low;
  m_dropHigh = high;
  m_dropOwnNumber = ownNumber;
}

bool CBitmapBtn::AcceptsDrop(int number) const {
  return m_dropTarget && number >= m_dropLow && number <= m_dropHigh;
}

PictureChoice CBitmapBtn::CurrentChoice() const {
  return ChoosePicture(ButtonLook{.toggle = m_toggle,
                                  .disabled = !IsEnabled(),
                                  .checked = m_checked,
                                  .pressed = IsPressed(),
                                  .hover = m_hover});
}

void CBitmapBtn::OnPaint() {
  platform::PaintDC dc(*this);
  DrawButton(dc);
}

void CBitmapBtn::DrawButton(platform::DeviceContext& dc) {
  const platform::Rect client = ClientRect();
  const PictureChoice choice = CurrentChoice();
  platform::Bitmap buffer(client.Width(), client.Height());
  if (buffer.IsEmpty()) return;
  {
    platform::DeviceContext off(buffer);
    ComposeButton(off, choice);
  }
  const int shift = m_pressShift && IsPressed() ? 1 : 0;
  dc.Blit({0, shift}, buffer);
  DrawFileIcon(dc);
}

void CBitmapBtn::ComposeButton(platform::DeviceContext& off, const PictureChoice& choice) {
  off.Blit({0, 0}, ShownSet()[choice.image]);
  if (!m_caption.empty()) DrawCaption(off, CaptionRect(), choice);
}

platform::Rect CBitmapBtn::CaptionRect() const {
  platform::Rect rect = m_textRect.value_or(ClientRect());
  if (m_textSide == TextSide::kLeft) {
    rect.left += m_textOffset;
  } else {
    rect.right -= m_textOffset;
  }
  return rect;
}

void CBitmapBtn::DrawCaption(platform::DeviceContext& dc, const platform::Rect& rect,
                             const PictureChoice& choice) const {
  DrawCaptionText(dc, m_caption, rect, choice, m_alignment);
}

void CBitmapBtn::DrawCaptionText(platform::DeviceContext& dc, std::u16string_view text,
                                 const platform::Rect& rect, const PictureChoice& choice,
                                 int alignment) const {
  const platform::ColorRef colour = choice.colour == CaptionColour::kNormal    ? m_normalText
                                    : choice.colour == CaptionColour::kPressed ? m_pressedText
                                                                               : m_disabledText;
  const unsigned horizontal = alignment == kAlignLeft     ? platform::kTextLeft
                              : alignment == kAlignCentre ? platform::kTextCenter
                                                          : platform::kTextRight;
  dc.DrawText(
      text, rect, m_font, colour,
      horizontal | platform::kTextVCenter | platform::kTextSingleLine | platform::kTextEndEllipsis);
}

void CBitmapBtn::DrawFileIcon(platform::DeviceContext& dc) const {
  if (m_fileIcon.IsEmpty()) return;
  dc.AlphaBlend({kFileIconAt.x, kFileIconAt.y, kFileIconAt.x + m_fileIcon.Width(),
                 kFileIconAt.y + m_fileIcon.Height()},
                m_fileIcon, m_fileIcon.Bounds());
}

void CBitmapBtn::SendToParent(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) {
  platform::SendToWindow(Parent(), message, wParam, lParam);
}

void CBitmapBtn::PostToParent(std::uint32_t message, platform::WParam wParam,
                              platform::LParam lParam) {
  platform::PostToWindow(Parent(), message, wParam, lParam);
}

bool CBitmapBtn::CursorOver(platform::Point client) const {
  if (!ClientRect().Contains(client)) return false;
  const std::shared_ptr<const platform::Region> region = GetRegion();
  return region == nullptr || region->Contains(client);
}

// The button holds the capture while hovered, so it sees the mouse leave even where no
// other window of the program would tell it.
void CBitmapBtn::TrackHover(platform::Point point, std::uint32_t keyState) {
  const bool leftDown = (keyState & platform::MK_LBUTTON) != 0;
  if (platform::CaptureWindow() != Handle() && platform::ActiveWindow() != 0) {
    if (!CursorOver(point)) return;
    m_hover = true;
    platform::SetCapture(Handle());
    Invalidate();
  } else if (!CursorOver(point)) {
    if (m_hover) {
      m_hover = false;
      Invalidate();
    }
    if (!leftDown && platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  }
}

void CBitmapBtn::OnMouseMove(platform::Point point, std::uint32_t keyState) {
  if (!IsEnabled()) return;
  if ((keyState & platform::MK_LBUTTON) != 0 && !m_hover && !m_pressed) return;
  TrackHover(point, keyState);
  if (m_pressed) {
    const bool inside = CursorOver(point);
    if (inside != m_pressedInside) {
      m_pressedInside = inside;
      Invalidate();
    }
  }
  if (m_dragging) ButtonDrag::MoveTo(ClientToScreen(point));
  PostToParent(platform::WM_MOUSEMOVE, keyState, platform::PackPoint(ClientToScreen(point)));
}

void CBitmapBtn::OnLButtonDown(platform::Point, std::uint32_t) {
  if (!IsEnabled()) return;
  const platform::WindowHandle top = platform::WindowTree::Instance().TopLevelOf(Parent());
  if (top != 0 && platform::ActiveWindow() != top) platform::SetActiveWindow(top);
  if (m_autoRepeat) platform::StartTimer(Handle(), kRepeatTimer, m_repeatMs);
  m_pressed = true;
  m_pressedInside = true;
  platform::SetFocus(Handle());
  platform::SetCapture(Handle());
  Invalidate();
  if (m_dragEnabled) {
    m_dragging = true;
    ButtonDrag::Begin(Handle(), platform::DecimalText(m_dragNumber));
  }
}

void CBitmapBtn::OnLButtonDblClk(platform::Point point, std::uint32_t keyState) {
  OnLButtonDown(point, keyState);
}

void CBitmapBtn::OnLButtonUp(platform::Point point, std::uint32_t) {
  platform::StopTimer(Handle(), kRepeatTimer);
  if (!IsEnabled() || !m_pressed) return;
  if (m_dragging) {
    m_dragging = false;
    ButtonDrag::Drop(ClientToScreen(point));
  }
  EndPress(point);
}

void CBitmapBtn::EndPress(platform::Point point) {
  const bool inside = CursorOver(point);
  m_pressed = false;
  m_pressedInside = false;
  if (!inside) m_hover = false;
  if (platform::CaptureWindow() == Handle() && !m_hover) platform::ReleaseCapture();
  Invalidate();
  const platform::LParam self = static_cast<platform::LParam>(Handle());
  if (m_toggle) {
    m_checked = !m_checked;
    SendToParent(platform::WM_COMMAND, kToggleCommand, self);
  } else if (inside) {
    SendToParent(platform::WM_COMMAND, platform::PackWords(m_id, platform::BN_CLICKED), self);
  }
}

void CBitmapBtn::OnRButtonDown(platform::Point, std::uint32_t) {
  if (!IsEnabled()) return;
  SendToParent(platform::WM_COMMAND, platform::PackWords(m_id, kRightClickCode),
               static_cast<platform::LParam>(Handle()));
}

void CBitmapBtn::OnKillFocus(platform::WindowHandle) {
  if (!m_hover) return;
  m_hover = false;
  Invalidate();
}

void CBitmapBtn::OnCaptureChanged(platform::WindowHandle newCapture) {
  if (newCapture == Handle()) return;
  if (m_pressed) {
    m_pressed = false;
    m_pressedInside = false;
    platform::StopTimer(Handle(), kRepeatTimer);
    if (m_dragging) {
      m_dragging = false;
      ButtonDrag::Cancel();
    }
  }
  if (m_hover) {
    m_hover = false;
    Invalidate();
  }
}

void CBitmapBtn::OnTimer(std::uint64_t id) {
  if (id == kRepeatTimer && m_pressed) {
    PostToParent(platform::WM_COMMAND, kRepeatCommand, static_cast<platform::LParam>(Handle()));
  }
}

void CBitmapBtn::OnEnable(bool enabled) {
  if (enabled) return;
  platform::StopTimer(Handle(), kRepeatTimer);
  m_pressed = m_pressedInside = m_hover = false;
  if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
}

void CBitmapBtn::OnDestroy() {
  if (m_dragging) ButtonDrag::Cancel();
  m_tip.reset();
}

}  // namespace controls
