/*
 * Frames a control with skinned scroll bars. Create makes the frame, the clipping window and two
 * hidden bars; the control must then be created in Limit() and passed to Attach. Sync, run on
 * attaching, each timer tick, size change and forwarded command, finds the control's own bars
 * among its children, shrinks the clip to leave strips for the shown ones, grows the control so
 * its own bars fall outside the clip, and copies their scroll info onto the skinned bars. Commands
 * from the skinned bars reach the frame as their parent and go on to the control.
 */
#include "controls/SkinScrollWnd.h"

#include "platform/MessageParams.h"
#include "platform/display/PaintDC.h"

namespace controls {

namespace {

// What shows in the corner between two shown bars.
constexpr platform::ColorRef kCorner = platform::Rgb(14, 16, 20);
// How thick the bars are without a skin.
constexpr int kPlainThickness = 12;
// The outline a standard control draws inside its edges.
constexpr int kControlFrame = 1;

}  // namespace

// The clipping window: the wrapped control's parent, passing the control's private
// messages on to the page.
class CSkinScrollWnd::LimitWindow : public platform::Window {
 public:
  ~LimitWindow() override { Destroy(); }

 protected:
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override {
    // Messages above WM_USER go to the parent of this window's parent, the frame, and the answer
    // returns to the sender.
    if (message > platform::WM_USER) {
      const platform::WindowHandle frame = Parent();
      const platform::Window* window = platform::WindowFromHandle(frame);
      if (window != nullptr)
        return platform::SendToWindow(window->Parent(), message, wParam, lParam);
    }
    return Window::OnMessage(message, wParam, lParam);
  }
};

CSkinScrollWnd::CSkinScrollWnd() : m_limit(std::make_unique<LimitWindow>()) {}

CSkinScrollWnd::~CSkinScrollWnd() { Destroy(); }

bool CSkinScrollWnd::Create(platform::WindowHandle parent, std::uint32_t id,
                            const platform::Rect& rect, std::uint32_t style) {
  m_id = id;
  const platform::Rect inside{0, 0, rect.Width(), rect.Height()};
  // The chain stops at the first failure; the bars get no WS_VISIBLE, so they stay hidden until
  // Sync shows them.
  return Window::Create(u"", rect, parent, 0, style & platform::WS_VISIBLE) &&
         m_limit->Create(u"LIMIT", inside, Handle(), 0, platform::WS_VISIBLE) &&
         m_vertical.Create(Handle(), kVerticalBarId, inside, platform::SBS_VERT) &&
         m_horizontal.Create(Handle(), kHorizontalBarId, inside, platform::SBS_HORZ);
}

platform::WindowHandle CSkinScrollWnd::Limit() const { return m_limit->Handle(); }

bool CSkinScrollWnd::Attach(platform::Control& control, const platform::Bitmap& skin) {
  if (control.Parent() != Limit()) return false;
  m_control = control.Handle();
  m_vertical.SetBitmap(skin);
  m_horizontal.SetBitmap(skin);
  // Synced at once, then every 500 ms to catch range changes the control makes without a command
  // from the bars.
  Sync();
  platform::StartTimer(Handle(), kSyncTimer, kSyncMs);
  return true;
}

void CSkinScrollWnd::Detach() {
  // The timer stops first so no later Sync shrinks the refilled clipping window again.
  platform::StopTimer(Handle(), kSyncTimer);
  m_vertical.SetVisible(false);
  m_horizontal.SetVisible(false);
  const platform::Rect all = ClientRect();
  m_limit->SetWindowRect(all);
  if (platform::Window* control = platform::WindowFromHandle(m_control)) {
    control->SetWindowRect(all);
  }
  m_control = 0;
}

platform::ScrollBar* CSkinScrollWnd::OwnBar(bool vertical) const {
  const platform::Window* control = platform::WindowFromHandle(m_control);
  if (control == nullptr) return nullptr;
  // The first child scroll bar of the asked orientation; null when the control is gone or has
  // none.
  for (const platform::WindowHandle child : control->Children()) {
    auto* bar = dynamic_cast<platform::ScrollBar*>(platform::WindowFromHandle(child));
    if (bar != nullptr && bar->IsVertical() == vertical) return bar;
  }
  return nullptr;
}

void CSkinScrollWnd::Sync() {
  platform::Window* control = platform::WindowFromHandle(m_control);
  if (control == nullptr) {
    // The control went away: nothing to keep in step.
    platform::StopTimer(Handle(), kSyncTimer);
    m_control = 0;
    return;
  }
  platform::ScrollBar* ownVertical = OwnBar(true);
  platform::ScrollBar* ownHorizontal = OwnBar(false);
  const bool vertical = ownVertical != nullptr && ownVertical->IsVisible();
  const bool horizontal = ownHorizontal != nullptr && ownHorizontal->IsVisible();
  const platform::Rect all = ClientRect();
  // Both strips use the vertical bar's skin thickness, or 12 pixels without a skin.
  const int across = m_vertical.Skin().IsEmpty() ? kPlainThickness : m_vertical.Skin().Thickness();
  // Example: client 200 by 150 with both bars shown and thickness 12 gives a clip of 188 by 138.
  const platform::Rect limit{0, 0, all.right - (vertical ? across : 0),
                             all.bottom - (horizontal ? across : 0)};
  if (m_limit->WindowRect() != limit) m_limit->SetWindowRect(limit);

  // Everything from the control's own bars outwards, and the frame the standard controls
  // draw around themselves, falls outside the clipping window: the skinned frame replaces it.
  const platform::Rect current = control->ClientRect();
  // The width of the control's own bar strip is added past the clip's edge, so that bar lies
  // outside it; with no bar, 1 pixel still hides the control's frame.
  const int right = vertical ? current.right - ownVertical->WindowRect().left : kControlFrame;
  const int bottom = horizontal ? current.bottom - ownHorizontal->WindowRect().top : kControlFrame;
  const platform::Rect wanted{-kControlFrame, -kControlFrame, limit.right + right,
                              limit.bottom + bottom};
  // Each setter here is skipped when nothing changed, since Sync runs on every timer tick.
  if (control->WindowRect() != wanted) control->SetWindowRect(wanted);

  const auto mirror = [](CSkinScrollBar& skinned, const platform::ScrollBar* own, bool shown,
                         const platform::Rect& place) {
    if (shown) {
      if (skinned.WindowRect() != place) skinned.SetWindowRect(place);
      if (skinned.GetScrollInfo() != own->GetScrollInfo())
        skinned.SetScrollInfo(own->GetScrollInfo());
      const platform::ScrollInfo& info = own->GetScrollInfo();
      // Example: maximum 99 with page 100 disables the skinned bar; page 10 enables it.
      const bool enabled = info.maximum >= info.page;
      if (skinned.IsEnabled() != enabled) skinned.SetEnabled(enabled);
    }
    if (skinned.IsVisible() != shown) skinned.SetVisible(shown);
  };
  // The strips stop at the clip's right and bottom, leaving the corner to the frame's own fill.
  mirror(m_vertical, ownVertical, vertical,
         platform::Rect{limit.right, 0, all.right, limit.bottom});
  mirror(m_horizontal, ownHorizontal, horizontal,
         platform::Rect{0, limit.bottom, limit.right, all.bottom});
}

void CSkinScrollWnd::Forward(std::uint32_t message, platform::WParam wParam, CSkinScrollBar& from) {
  platform::ScrollBar* own = OwnBar(&from == &m_vertical);
  if (own == nullptr) return;
  const std::uint32_t code = platform::LowWord(wParam);
  // The position word holds 16 bits; the skinned bar knows the whole number, and the
  // control reads a dragged position from its own bar.
  if (code == platform::SB_THUMBTRACK || code == platform::SB_THUMBPOSITION) {
    own->SetScrollPos(from.ThumbPosition(), false);
  }
  // The lParam names the control's own bar, so the control handles the command as if that bar had
  // sent it.
  platform::SendToWindow(m_control, message, wParam, static_cast<platform::LParam>(own->Handle()));
  // Sync afterwards copies back the position the control settled on.
  Sync();
}

platform::LParam CSkinScrollWnd::OnMessage(std::uint32_t message, platform::WParam wParam,
                                           platform::LParam lParam) {
  // While attached, every scroll message is answered with 0, whichever window sent it.
  if ((message == platform::WM_VSCROLL || message == platform::WM_HSCROLL) && IsAttached()) {
    const auto from = static_cast<platform::WindowHandle>(lParam);
    if (from == m_vertical.Handle()) Forward(message, wParam, m_vertical);
    if (from == m_horizontal.Handle()) Forward(message, wParam, m_horizontal);
    return 0;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void CSkinScrollWnd::OnTimer(std::uint64_t id) {
  if (id == kSyncTimer) Sync();
}

void CSkinScrollWnd::OnSize(std::uint32_t, int width, int height) {
  if (IsAttached()) {
    Sync();
  } else if (m_limit->Handle() != 0) {
    m_limit->SetWindowRect(platform::Rect{0, 0, width, height});
  }
}

void CSkinScrollWnd::OnPaint() {
  platform::PaintDC dc(*this);
  // The whole client is filled; it shows only where the clip and the bars leave room, such as the
  // corner.
  dc.FillRect(ClientRect(), kCorner);
}

}  // namespace controls
