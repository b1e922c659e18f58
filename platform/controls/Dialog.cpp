/*
 * Runs a modal dialog as a rounded, top-most popup owned by the caller's top-level window. DoModal
 * places the dialog, lets OnInitDialog fill it, disables the owner, sets the focus and runs a
 * modal loop. In that loop, TakeDialogKey turns Tab, Enter and Escape into focus moves and
 * commands before the controls see them. EndDialog ends the loop with a code, and DoModal then
 * re-enables and reactivates the owner.
 */
#include "platform/controls/Dialog.h"

#include <algorithm>

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RoundedShape.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

namespace platform {
namespace {

constexpr int kPanelRadius = 10;
constexpr int kCaptionPadding = 20;
constexpr ColorRef kCaptionLine = Rgb(232, 235, 240);

bool ShiftHeld() {
  Display* display = Display::Current();
  return display != nullptr && (display->Input().KeyState() & MK_SHIFT) != 0;
}

// Where the dialog goes: centred on the owner's top-level window, or on the screen, and kept
// on the screen.
Rect CentredRect(WindowHandle owner, Size size) {
  const Size screen = PrimaryScreenSize();
  Rect around{0, 0, screen.width, screen.height};
  WindowTree& tree = WindowTree::Instance();
  if (const std::optional<WindowState> top = tree.Get(tree.TopLevelOf(owner))) {
    if ((top->style & WS_VISIBLE) != 0 && (top->style & WS_MINIMIZE) == 0) around = top->rect;
  }
  // Example: a 400 by 300 dialog on a 1920 by 1080 screen with no visible owner gets left 760 and
  // top 390. The max(0, ...) keeps the clamp's upper bound from going negative when the dialog is
  // larger than the screen, which pins the dialog at 0.
  int left = around.left + (around.Width() - size.width) / 2;
  int top = around.top + (around.Height() - size.height) / 2;
  left = std::clamp(left, 0, std::max(0, screen.width - size.width));
  top = std::clamp(top, 0, std::max(0, screen.height - size.height));
  return Rect{left, top, left + size.width, top + size.height};
}

std::vector<WindowHandle> TabStops(WindowHandle dialog) {
  std::vector<WindowHandle> stops;
  WindowTree& tree = WindowTree::Instance();
  // Only direct children count, listed bottom of the z-order first, and that order is the Tab
  // order.
  for (const WindowHandle child : tree.ChildrenOf(dialog)) {
    const std::optional<WindowState> state = tree.Get(child);
    if (state && (state->style & WS_TABSTOP) != 0 && (state->style & WS_VISIBLE) != 0 &&
        (state->style & WS_DISABLED) == 0) {
      stops.push_back(child);
    }
  }
  return stops;
}

}  // namespace

Dialog::~Dialog() { Destroy(); }

int Dialog::DoModal(WindowHandle owner, std::u16string_view caption, Size size) {
  Display::Open();
  WindowTree& tree = WindowTree::Instance();
  const WindowHandle ownerTop = tree.TopLevelOf(owner);
  // The focus is taken before the dialog exists, so it can go back to that window afterwards if
  // the window still exists.
  const WindowHandle previousFocus = FocusWindow();
  if (!Create(caption, CentredRect(ownerTop, size), 0, ownerTop, WS_POPUP, WS_EX_TOPMOST))
    return IDCANCEL;
  SetRegion(RoundedRegion(size, kPanelRadius));
  if (!OnInitDialog()) {
    Destroy();
    return IDCANCEL;
  }
  Window* ownerWindow = WindowFromHandle(ownerTop);
  // Only an owner that was enabled is disabled here, so an owner that was already disabled stays
  // disabled after the dialog closes.
  const bool disableOwner = ownerWindow != nullptr && ownerWindow->IsEnabled();
  if (disableOwner) ownerWindow->SetEnabled(false);
  Show(SW_SHOW);
  SetActiveWindow(Handle());
  WindowHandle focus = InitialFocus();
  if (focus == 0) {
    const std::vector<WindowHandle> stops = TabStops(Handle());
    focus = stops.empty() ? Handle() : stops.front();
  }
  SetFocus(focus);
  const int code =
      RunModalLoop(*this, [this](const Message& message) { return TakeDialogKey(message); });
  // The owner comes back before the dialog goes, so the focus has somewhere to return to.
  if (disableOwner && WindowFromHandle(ownerTop) == ownerWindow) ownerWindow->SetEnabled(true);
  Destroy();
  if (ownerTop != 0 && tree.Get(ownerTop)) {
    SetActiveWindow(ownerTop);
    SetFocus(tree.Get(previousFocus) ? previousFocus : ownerTop);
  }
  // Codes below zero become IDCANCEL.
  return code < 0 ? IDCANCEL : code;
}

void Dialog::EndDialog(int code) { EndModalLoop(code); }

bool Dialog::OnCommand(std::uint32_t id, std::uint32_t, WindowHandle) {
  // Other ids return false so that the caller can pass them on. Cancel goes through OnCancel
  // instead of ending the loop directly.
  if (id != static_cast<std::uint32_t>(IDOK) && id != static_cast<std::uint32_t>(IDCANCEL))
    return false;
  if (id == static_cast<std::uint32_t>(IDCANCEL)) {
    OnCancel();
  } else {
    EndDialog(IDOK);
  }
  return true;
}

bool Dialog::TakeDialogKey(const Message& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  WindowTree& tree = WindowTree::Instance();
  // The dialog has no parent, so it is its own top level, and its controls map to it. Keys for any
  // other window are left alone.
  if (message.window != Handle() && tree.TopLevelOf(message.window) != Handle()) return false;
  const auto key = static_cast<std::uint32_t>(message.wParam);
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) {
    return message.message == WM_KEYDOWN && OnDialogKey(message.window, key);
  }
  // The characters these keys also type mean nothing to the controls of a dialog.
  if (message.message == WM_CHAR) return true;
  switch (key) {
    case VK_TAB:
      MoveFocus(ShiftHeld());
      return true;
    case VK_ESCAPE:
      OnCancel();
      return true;
    default:
      // The focused push button clicks itself on Enter.
      if (dynamic_cast<PushButton*>(WindowFromHandle(message.window)) != nullptr) return false;
      // Any other focused window sends DefaultCommand as a click, with lParam 0 in place of a
      // control handle.
      SendToWindow(Handle(), WM_COMMAND, PackWords(DefaultCommand(), BN_CLICKED), 0);
      return true;
  }
}

void Dialog::MoveFocus(bool backwards) {
  const std::vector<WindowHandle> stops = TabStops(Handle());
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), FocusWindow());
  std::size_t next = 0;
  if (at == stops.end()) {
    next = backwards ? stops.size() - 1 : 0;
  } else {
    const std::size_t index = static_cast<std::size_t>(at - stops.begin());
    // Focus wraps at both ends: with three stops and the focus on the first, Shift+Tab gives (0 +
    // 3 - 1) % 3 = 2, the last stop. If the focus is outside the stops, it goes to the first stop,
    // or to the last when moving backwards.
    next = backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  }
  SetFocus(stops[next]);
}

void Dialog::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  DrawRoundedPanel(dc, all, kPanelRadius, theme::kSurface, theme::kBorder);
  Font font = theme::ControlFont();
  font.height = 15;
  font.weight = 700;
  dc.DrawText(Title(), Rect{kCaptionPadding, 0, all.right - kCaptionPadding, kCaptionHeight}, font,
              theme::kText, kTextVCenter | kTextSingleLine | kTextEndEllipsis);
  // A one-pixel line at the caption's bottom edge, inset one pixel from each side so it leaves the
  // border intact.
  dc.FillRect(Rect{1, kCaptionHeight - 1, all.right - 1, kCaptionHeight}, kCaptionLine);
  PaintBody(dc);
}

void Dialog::PaintFooter(DeviceContext& dc, int height) {
  const Rect all = ClientRect();
  const int top = all.bottom - height;
  // The band follows the panel's rounded bottom corners.
  const Region clip = dc.ClipRegion();
  // The rounded fill starts 2*kPanelRadius above the band, so this clip cuts off its top corners
  // and only the bottom ones remain. The 1-pixel inset and the smaller radius keep the panel
  // border visible. The saved clip is restored afterwards.
  dc.IntersectClipRect(Rect{0, top, all.right, all.bottom});
  theme::FillRoundRect(dc, Rect{1, top - 2 * kPanelRadius, all.right - 1, all.bottom - 1},
                       kPanelRadius - 1, theme::kWindow);
  dc.FillRect(Rect{1, top, all.right - 1, top + 1}, kCaptionLine);
  dc.SetClipRegion(clip);
}

std::uint32_t Dialog::OnNcHitTest(Point screen) {
  // Points above kCaptionHeight report HTCAPTION, so the caption band acts as the title bar, and
  // every other point reports HTCLIENT.
  return ScreenToClient(screen).y < kCaptionHeight ? HTCAPTION : HTCLIENT;
}

}  // namespace platform
