/*
 * Shows a tool's text in a rounded popup near the mouse. Tools live in m_tools, keyed by window
 * and id. RelayEvent feeds the tools' messages to MouseOver, which either starts the show timer
 * or, if a tip is already up, switches tips at once. OnTimer and ShowTip set m_shown; Layout sizes
 * and places the window and cuts its corners, and OnPaint draws the text. The keys m_under,
 * m_pending, m_shown and m_suppressed carry the state between messages, and DelTool clears any of
 * them that names a removed tool.
 */
#include "platform/controls/ToolTip.h"

#include <algorithm>

#include "platform/MessageParams.h"
#include "platform/controls/ControlTheme.h"
#include "platform/controls/RoundedShape.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"

namespace platform {
namespace {

constexpr std::uint64_t kShowTimer = 1;
constexpr int kPaddingX = 10;
constexpr int kPaddingY = 6;
constexpr int kRadius = 6;
constexpr int kAboveCursorGap = 4;
constexpr ColorRef kFill = Rgb(38, 42, 50);
constexpr ColorRef kBorder = Rgb(86, 93, 107);
constexpr ColorRef kTextColor = Rgb(238, 241, 246);

}  // namespace

ToolTip::ToolTip() : m_font(theme::ControlFont()) {}

ToolTip::~ToolTip() { Destroy(); }

bool ToolTip::Create(WindowHandle owner) {
  // Starts at 1 by 1 pixel, and Layout gives the real rectangle; WS_EX_NOACTIVATE keeps showing
  // the tip from taking activation.
  return Window::Create(u"", Rect{0, 0, 1, 1}, 0, owner, WS_POPUP,
                        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
}

const ToolTip::Tool* ToolTip::Find(const ToolKey& key) const {
  for (const Tool& tool : m_tools)
    if (tool.key == key) return &tool;
  return nullptr;
}

void ToolTip::AddTool(WindowHandle tool, std::u16string_view text, const Rect& area,
                      std::uint32_t id) {
  const ToolKey key{tool, id};
  for (Tool& existing : m_tools) {
    if (existing.key != key) continue;
    existing.area = area;
    // A tool added twice keeps a single entry, so Find's first match is the only one.
    UpdateTipText(text, tool, id);
    return;
  }
  m_tools.push_back(Tool{key, area, std::u16string(text)});
}

void ToolTip::DelTool(WindowHandle tool, std::uint32_t id) {
  const ToolKey key{tool, id};
  std::erase_if(m_tools, [&key](const Tool& each) { return each.key == key; });
  // Hidden if it was showing this tool, so the tip never points at a removed entry.
  if (m_shown == key) Pop();
  if (m_pending == key) {
    StopTimer(Handle(), kShowTimer);
    m_pending = {};
  }
  if (m_suppressed == key) m_suppressed = {};
  if (m_under == key) m_under = {};
}

void ToolTip::UpdateTipText(std::u16string_view text, WindowHandle tool, std::uint32_t id) {
  for (Tool& existing : m_tools) {
    // Unchanged text skips the relayout.
    if (existing.key != ToolKey{tool, id} || existing.text == text) continue;
    existing.text = text;
    if (m_shown == existing.key) {
      // Empty text hides the tip, since ShowTip would refuse it.
      if (existing.text.empty()) {
        Pop();
      } else {
        Layout();
        Invalidate();
      }
    }
  }
}

std::u16string ToolTip::GetText(WindowHandle tool, std::uint32_t id) const {
  const Tool* found = Find(ToolKey{tool, id});
  return found != nullptr ? found->text : std::u16string();
}

void ToolTip::SetMaxTipWidth(int width) {
  // The floor leaves at least 16 pixels for text: SetMaxTipWidth(0) gives 36.
  m_maxWidth = std::max(width, 2 * kPaddingX + 16);
  if (IsTipShown()) Layout();
}

void ToolTip::SetTipFont(const Font& font) {
  m_font = font;
  if (IsTipShown()) Layout();
}

void ToolTip::Activate(bool active) {
  m_active = active;
  if (!active) {
    Pop();
    StopTimer(Handle(), kShowTimer);
    m_pending = {};
  }
}

ToolTip::ToolKey ToolTip::ToolAt(WindowHandle window, Point point) const {
  // The last tool added wins where areas overlap, as the topmost would.
  for (auto tool = m_tools.rbegin(); tool != m_tools.rend(); ++tool) {
    if (tool->key.window != window) continue;
    if (tool->area.IsEmpty() || tool->area.Contains(point)) return tool->key;
  }
  // A key with window 0 means that no tool is there.
  return {};
}

void ToolTip::RelayEvent(WindowHandle tool, std::uint32_t message, WParam, LParam lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      MouseOver(tool, UnpackPoint(static_cast<std::uint64_t>(lParam)));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Suppress();
      break;
    case WM_MOUSELEAVE:
      // Leaving the tool's window also lifts the suppression, so the next visit shows a tip again.
      if (m_under.window == tool || m_shown.window == tool) {
        Pop();
        StopTimer(Handle(), kShowTimer);
        m_pending = {};
        m_suppressed = {};
        m_under = {};
      }
      break;
    case WM_DESTROY:
      // Searches again after each DelTool, because removing entries invalidates the iterator.
      while (true) {
        const auto found = std::find_if(m_tools.begin(), m_tools.end(), [tool](const Tool& each) {
          return each.key.window == tool;
        });
        if (found == m_tools.end()) break;
        DelTool(found->key.window, found->key.id);
      }
      break;
    default:
      break;
  }
}

void ToolTip::MouseOver(WindowHandle window, Point point) {
  const ToolKey key = ToolAt(window, point);
  m_under = key;
  // Kept in screen coordinates for Layout.
  m_cursor = point + WindowTree::Instance().ScreenOrigin(window);
  // Moving onto another tool, or off all of them, ends the suppression.
  if (key != m_suppressed) m_suppressed = {};
  // No tool, an inactive tooltip or a suppressed tool hides everything and cancels the wait.
  if (key.window == 0 || !m_active || key == m_suppressed) {
    Pop();
    StopTimer(Handle(), kShowTimer);
    m_pending = {};
    return;
  }
  if (key == m_shown) return;
  if (IsTipShown()) {
    // Moving from one tip to the next shows the next at once, as people expect of a row of
    // buttons once one tip is up.
    ShowTip(key);
    return;
  }
  // Restarted by every move, so the tip comes once the mouse rests.
  m_pending = key;
  StartTimer(Handle(), kShowTimer, m_delayMs);
}

void ToolTip::OnTimer(std::uint64_t id) {
  if (id != kShowTimer) return;
  // The timer is one-shot, giving one show per rest.
  StopTimer(Handle(), kShowTimer);
  const ToolKey key = m_pending;
  m_pending = {};
  if (key.window != 0 && m_active) ShowTip(key);
}

void ToolTip::ShowTip(const ToolKey& key) {
  const Tool* tool = Find(key);
  // No tip for a missing tool, for empty text, or for a tool window that is not shown.
  if (tool == nullptr || tool->text.empty() || !WindowTree::Instance().IsShown(key.window)) {
    Pop();
    return;
  }
  m_shown = key;
  Layout();
  Invalidate();
  if (!IsVisible()) Show(SW_SHOW);
  BringToTop();
}

void ToolTip::Layout() {
  const Tool* tool = Find(m_shown);
  if (tool == nullptr) return;
  // A 1 by 1 bitmap gives a device context used only for measuring.
  Bitmap scratch(1, 1);
  DeviceContext measure(scratch);
  const Size text = measure.MeasureText(tool->text, m_font, m_maxWidth - 2 * kPaddingX);
  // Text 100 by 16 gives a tip of 120 by 28, never wider than m_maxWidth.
  const Size size{std::min(text.width + 2 * kPaddingX, m_maxWidth), text.height + 2 * kPaddingY};
  const Size screen = PrimaryScreenSize();
  Point at = m_cursor + kCursorOffset;
  // Kept on screen: pushed left at the right edge, above the mouse at the bottom.
  at.x = std::clamp(at.x, 0, std::max(0, screen.width - size.width));
  // At the bottom of the screen, the tip flips above the cursor with a gap of kAboveCursorGap.
  if (at.y + size.height > screen.height) at.y = m_cursor.y - size.height - kAboveCursorGap;
  at.y = std::clamp(at.y, 0, std::max(0, screen.height - size.height));
  const Rect rect{at.x, at.y, at.x + size.width, at.y + size.height};
  // The window is moved and its region rebuilt only when its rectangle changes.
  if (rect != WindowRect()) {
    SetWindowRect(rect);
    SetRegion(RoundedRegion(size, kRadius));
  }
}

void ToolTip::Suppress() {
  Pop();
  StopTimer(Handle(), kShowTimer);
  m_pending = {};
  // The tool under the mouse is the one that stays suppressed.
  m_suppressed = m_under;
}

void ToolTip::Pop() {
  m_shown = {};
  if (IsVisible()) Show(SW_HIDE);
}

void ToolTip::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  DrawRoundedPanel(dc, all, kRadius, kFill, kBorder);
  const Tool* tool = Find(m_shown);
  if (tool == nullptr) return;
  // The text is inset by the same padding that Layout added around it.
  dc.DrawText(tool->text, Rect{kPaddingX, kPaddingY, all.right - kPaddingX, all.bottom - kPaddingY},
              m_font, kTextColor, kTextWordBreak);
}

}  // namespace platform
