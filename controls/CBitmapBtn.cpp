/*
 * Draws a push button entirely from skin pictures and handles the mouse itself. Painting runs
 * DrawButton, ComposeButton, then DrawCaption and DrawCaptionText, with ChoosePicture picking
 * picture and caption colour from the button's flags; subclasses override DrawButton and
 * ComposeButton to add layers. Hover means holding the mouse capture while the cursor is over the
 * button, so the mouse, capture, focus and enable handlers share m_hover and m_leftHeld and must
 * clear them together.
 */
#include "controls/CBitmapBtn.h"

#include "controls/ButtonDrag.h"
#include "controls/ButtonTint.h"
#include "controls/FileIcon.h"
#include "platform/DecimalText.h"
#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/WindowTree.h"
#include "platform/display/InputRouter.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
constexpr platform::ColorRef kGrey = platform::Rgb(128, 128, 128);
constexpr platform::Point kFileIconAt{2, 2};
constexpr int kFileIconSize = 32;

}  // namespace

// Captions start white in the normal and pressed looks and grey when disabled, in bold (weight
// 700) Arial 16 high.
CBitmapBtn::CBitmapBtn() : m_normalText(kWhite), m_pressedText(kWhite), m_disabledText(kGrey) {
  m_font.face = u"Arial";
  m_font.height = 16;
  m_font.weight = 700;
}

CBitmapBtn::~CBitmapBtn() { Destroy(); }

bool CBitmapBtn::CreateButton(const platform::Rect& rect, platform::WindowHandle parent,
                              std::uint32_t id, bool visible) {
  if (!Control::Create(parent, id, rect,
                       platform::BS_OWNERDRAW | (visible ? platform::WS_VISIBLE : 0))) {
    return false;
  }
  // UpdateTip needs a window handle, so a tooltip given before creation is only built here.
  UpdateTip();
  return true;
}

void CBitmapBtn::SetImages(ButtonImageSet images) {
  // Cloning into the lit set must come before the move below, which leaves images empty.
  m_lit = images.Clone();
  // ShownSet draws from the on-screen copy when ScreenImages gives one, and from the set itself
  // otherwise.
  m_litOnScreen = ScreenImages(m_lit);
  m_plain = std::move(images);
  m_plainOnScreen = ScreenImages(m_plain);
  Invalidate();
}

void CBitmapBtn::SetLitImages(ButtonImageSet images) {
  m_lit = std::move(images);
  m_litOnScreen = ScreenImages(m_lit);
  Invalidate();
}

void CBitmapBtn::SetLit(bool lit) {
  if (m_isLit == lit) return;
  m_isLit = lit;
  Invalidate();
}

void CBitmapBtn::Tint(platform::ColorRef colour) {
  // The lit set is rebuilt from the plain pictures each time, so it replaces any set from
  // SetLitImages, and a later SetImages replaces the tint.
  m_lit = TintImages(m_plain, colour);
  m_litOnScreen = ScreenImages(m_lit);
  Invalidate();
}

const ButtonImageSet& CBitmapBtn::ShownSet() const {
  if (m_isLit) return m_litOnScreen ? *m_litOnScreen : m_lit;
  return m_plainOnScreen ? *m_plainOnScreen : m_plain;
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
  // Without a window handle nothing can be registered; CreateButton and OnSize call again later.
  if (Handle() == 0) return;
  if (m_tooltip.empty()) {
    if (m_tip != nullptr) m_tip->DelTool(Handle());
    return;
  }
  if (m_tip == nullptr) {
    auto tip = std::make_unique<platform::ToolTip>();
    // If the tip window cannot be made, m_tip stays null and the next call tries again.
    if (!tip->Create(platform::WindowTree::Instance().TopLevelOf(Handle()))) return;
    m_tip = std::move(tip);
  }
  // The tool is the button's own rectangle: while hovered it holds the mouse and so also
  // relays moves beyond itself.
  m_tip->AddTool(Handle(), m_tooltip, ClientRect());
}

platform::LParam CBitmapBtn::WindowProc(std::uint32_t message, platform::WParam wParam,
                                        platform::LParam lParam) {
  // Every message, mouse ones included, is handed to the tip before the normal handling.
  if (m_tip != nullptr) m_tip->RelayEvent(Handle(), message, wParam, lParam);
  return Window::WindowProc(message, wParam, lParam);
}

void CBitmapBtn::SetFileIcon(const std::string& path) {
  m_fileIconPath = path;
  m_fileIcon = path.empty() ? platform::Bitmap() : LoadFileIcon(path, kFileIconSize);
  Invalidate();
}

void CBitmapBtn::SetAutoRepeat(bool on, std::uint32_t intervalMs) {
  // No timer starts here; the setting takes effect at the next left press.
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
  // Inclusive range: with low 10 and high 20, both 10 and 20 are accepted and 21 is not.
  return m_dropTarget && number >= m_dropLow && number <= m_dropHigh;
}

PictureChoice CBitmapBtn::CurrentChoice() const {
  // Disabled comes from the window's enabled state and pressed from the push button's own press
  // state; the rest are this class's flags.
  return ChoosePicture(ButtonLook{.toggle = m_toggle,
                                  .disabled = !IsEnabled(),
                                  .checked = m_checked,
                                  .pressed = IsPressed(),
                                  .hover = m_hover});
}

// The button draws itself whole; the push button's draw state (focus, default style) plays
// no part in its look, so it is not asked for.
void CBitmapBtn::OnPaint() {
  platform::PaintDC dc(*this);
  DrawButton(dc);
}

// Drawn straight onto the window: the compositor already gathers a whole frame off-screen
// before anything reaches the screen.
void CBitmapBtn::DrawButton(platform::DeviceContext& dc) {
  const PictureChoice choice = CurrentChoice();
  const platform::Point origin = dc.Origin();
  // Only the picture and caption move down; the origin is restored before the file icon, which
  // therefore stays put.
  if (m_pressShift && IsPressed()) dc.SetOrigin(origin + platform::Point{0, 1});
  ComposeButton(dc, choice);
  dc.SetOrigin(origin);
  DrawFileIcon(dc);
}

void CBitmapBtn::ComposeButton(platform::DeviceContext& dc, const PictureChoice& choice) {
  dc.Blit({0, 0}, ShownSet()[choice.image]);
  if (!m_caption.empty()) DrawCaption(dc, CaptionRect(), choice);
}

platform::Rect CBitmapBtn::CaptionRect() const {
  // With offset 10, a rectangle from 0 to 100 becomes 10 to 100 on the left side and 0 to 90 on
  // the right side.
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
  // Any alignment other than left or centre, unknown values included, draws right-aligned.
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
  // A point outside the client rectangle never counts; inside it, a window region, when set, must
  // also hold it, and no region means the whole rectangle.
  if (!ClientRect().Contains(client)) return false;
  const std::shared_ptr<const platform::Region> region = GetRegion();
  return region == nullptr || region->Contains(client);
}

// The button holds the capture while hovered, so it sees the mouse leave even where no
// other window of the program would tell it.
void CBitmapBtn::TrackHover(platform::Point point, std::uint32_t keyState) {
  const bool leftDown = (keyState & platform::MK_LBUTTON) != 0;
  // The capture is taken only while ActiveWindow reports a window; with none, a move over the
  // button does not light it.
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
    // While the left button is down the capture is kept, so the release still reaches this button
    // even outside it.
    if (!leftDown && platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  }
}

void CBitmapBtn::OnMouseMove(platform::Point point, std::uint32_t keyState) {
  if (!IsEnabled()) return;
  // A move with the left button down that neither started here nor follows a hover is ignored, so
  // dragging across from elsewhere does not light the button.
  if ((keyState & platform::MK_LBUTTON) != 0 && !m_hover && !m_leftHeld) return;
  TrackHover(point, keyState);
  PushButton::OnMouseMove(point, keyState);
  if (m_dragging) ButtonDrag::MoveTo(ClientToScreen(point));
  // The parent gets the move in screen coordinates, not the button's client coordinates.
  PostToParent(platform::WM_MOUSEMOVE, keyState, platform::PackPoint(ClientToScreen(point)));
}

// A press can reach the button while it still holds the mouse for hovering although the
// mouse has already moved on (a move and a click that arrive together): the press belongs
// to the window under the mouse, and goes there.
bool CBitmapBtn::PassPressOn(std::uint32_t message, platform::Point point, std::uint32_t keyState) {
  // Normal handling goes on when the cursor is over the button or the button does not hold the
  // capture.
  if (CursorOver(point) || platform::CaptureWindow() != Handle()) return false;
  if (m_hover) {
    m_hover = false;
    Invalidate();
  }
  platform::ReleaseCapture();
  platform::WindowTree& tree = platform::WindowTree::Instance();
  const platform::WindowHandle top = tree.TopLevelOf(Handle());
  const platform::Point screen = ClientToScreen(point);
  const platform::WindowHandle under =
      platform::InputRouter::HitTest(top, screen - tree.ScreenOrigin(top));
  if (under != 0 && under != Handle()) {
    platform::PostToWindow(under, message, keyState,
                           platform::PackPoint(screen - tree.ScreenOrigin(under)));
  }
  // True even when no other window was found: the press is then dropped.
  return true;
}

void CBitmapBtn::OnLButtonDown(platform::Point point, std::uint32_t keyState) {
  if (!IsEnabled() || PassPressOn(platform::WM_LBUTTONDOWN, point, keyState)) return;
  const platform::WindowHandle top = platform::WindowTree::Instance().TopLevelOf(Parent());
  if (top != 0 && platform::ActiveWindow() != top) platform::SetActiveWindow(top);
  if (m_autoRepeat) platform::StartTimer(Handle(), kRepeatTimer, m_repeatMs);
  m_leftHeld = true;
  PushButton::OnLButtonDown(point, keyState);
  if (m_dragEnabled) {
    m_dragging = true;
    ButtonDrag::Begin(Handle(), platform::DecimalText(m_dragNumber));
  }
}

void CBitmapBtn::OnLButtonDblClk(platform::Point point, std::uint32_t keyState) {
  // A double click counts as another press, so each click of a fast pair presses the button.
  OnLButtonDown(point, keyState);
}

void CBitmapBtn::OnLButtonUp(platform::Point point, std::uint32_t keyState) {
  // The repeat timer stops on every release, before the checks, even when disabled or when the
  // press began elsewhere.
  platform::StopTimer(Handle(), kRepeatTimer);
  if (!IsEnabled() || !m_leftHeld) return;
  m_leftHeld = false;
  if (m_dragging) {
    m_dragging = false;
    ButtonDrag::Drop(ClientToScreen(point));
  }
  if (!CursorOver(point)) m_hover = false;
  if (!m_toggle) {
    PushButton::OnLButtonUp(point, keyState);
    return;
  }
  // A toggle tells its parent its own command, never the click: letting the mouse go ends
  // the press without one.
  if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  Toggle();
}

void CBitmapBtn::Toggle() {
  m_checked = !m_checked;
  Invalidate();
  // Sent rather than posted, so the parent reads the new IsChecked while handling it; wParam
  // carries the command, lParam the button's handle.
  SendToParent(platform::WM_COMMAND, kToggleCommand, static_cast<platform::LParam>(Handle()));
}

void CBitmapBtn::OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) {
  if (!m_toggle) {
    PushButton::OnKeyDown(virtualKey, keyFlags);
  } else if (IsEnabled() &&
             (virtualKey == platform::VK_RETURN ||
              (virtualKey == platform::VK_SPACE && (keyFlags & platform::KF_REPEAT) == 0))) {
    // A toggle flips on every Return, auto-repeats included, but on Space only on the first press,
    // since repeats set KF_REPEAT.
    Toggle();
  }
}

void CBitmapBtn::OnKeyUp(std::uint32_t virtualKey, std::uint32_t keyFlags) {
  // A toggle ignores key releases, so the push button never turns one into a click.
  if (!m_toggle) PushButton::OnKeyUp(virtualKey, keyFlags);
}

void CBitmapBtn::OnRButtonDown(platform::Point point, std::uint32_t keyState) {
  if (!IsEnabled() || PassPressOn(platform::WM_RBUTTONDOWN, point, keyState)) return;
  // The control id goes in the low word and kRightClickCode in the high word of wParam.
  SendToParent(platform::WM_COMMAND, platform::PackWords(ControlId(), kRightClickCode),
               static_cast<platform::LParam>(Handle()));
}

// The mouse left while another window held the capture (after a click, say).
void CBitmapBtn::OnMouseLeave() {
  PushButton::OnMouseLeave();
  if (!m_hover) return;
  m_hover = false;
  Invalidate();
}

void CBitmapBtn::OnKillFocus(platform::WindowHandle next) {
  PushButton::OnKillFocus(next);
  // Losing the focus also ends the hover look.
  if (!m_hover) return;
  m_hover = false;
  Invalidate();
}

// Someone else has the mouse now: a press or a drag it held is over. The hover stays until
// the mouse next moves, as the button then takes the capture again or sees it gone.
void CBitmapBtn::OnCaptureChanged(platform::WindowHandle newCapture) {
  PushButton::OnCaptureChanged(newCapture);
  // Taking the capture itself, as on hover, or a change with no press held, ends nothing.
  if (newCapture == Handle() || !m_leftHeld) return;
  m_leftHeld = false;
  platform::StopTimer(Handle(), kRepeatTimer);
  if (m_dragging) {
    m_dragging = false;
    ButtonDrag::Cancel();
  }
}

void CBitmapBtn::OnTimer(std::uint64_t id) {
  // Only the repeat timer counts, and only while the press is held; being posted, several commands
  // can wait in the parent's queue.
  if (id == kRepeatTimer && m_leftHeld) {
    PostToParent(platform::WM_COMMAND, kRepeatCommand, static_cast<platform::LParam>(Handle()));
  }
}

void CBitmapBtn::OnEnable(bool enabled) {
  if (!enabled) {
    // Disabling ends a press and the hover at once, since the mouse handlers above return early
    // for a disabled button and would not clear them.
    platform::StopTimer(Handle(), kRepeatTimer);
    m_leftHeld = m_hover = false;
    if (platform::CaptureWindow() == Handle()) platform::ReleaseCapture();
  }
  PushButton::OnEnable(enabled);
}

// The tool rectangle is the client rectangle, so it is registered again at each new size.
void CBitmapBtn::OnSize(std::uint32_t, int, int) { UpdateTip(); }

void CBitmapBtn::OnDestroy() {
  // A drag still running is cancelled, and the tip window goes with the button.
  if (m_dragging) ButtonDrag::Cancel();
  m_tip.reset();
}

}  // namespace controls
