#pragma once

#include <cstdint>

#include "controls/SkinScrollBar.h"
#include "platform/Window.h"
#include "platform/controls/Control.h"

namespace controls {

// Puts skinned scroll bars on a control that scrolls with standard scroll bars of its own
// (a report list, a list box). The frame holds the clipping window "LIMIT" (id 200), in
// which the page creates the control, and a vertical and a horizontal CSkinScrollBar (ids
// 100 and 101). Attached, the control is made just large enough that its own bars fall
// outside the clipping window, the skinned bars stand where the control shows its own,
// mirror their ranges (enabled only while the maximum is at least the page) and send the
// control its scroll commands; a 500 ms timer and every command keep them in step. The
// clipping window passes every message above 1024 on to the frame's parent, so the
// control's private notifications still reach the page.
class CSkinScrollWnd : public platform::Window {
 public:
  static constexpr std::uint32_t kVerticalBarId = 100;
  static constexpr std::uint32_t kHorizontalBarId = 101;
  static constexpr std::uint32_t kLimitId = 200;
  static constexpr std::uint64_t kSyncTimer = 1;
  static constexpr std::uint32_t kSyncMs = 500;

  CSkinScrollWnd();
  ~CSkinScrollWnd() override;

  // Creates the frame at `rect` of `parent` with the id and styles the control would have
  // had (WS_VISIBLE, WS_TABSTOP); the bars start hidden.
  bool Create(platform::WindowHandle parent, std::uint32_t id, const platform::Rect& rect,
              std::uint32_t style);
  // The window to create the wrapped control in.
  platform::WindowHandle Limit() const;
  // Wraps a control created in Limit() with bars cut from `skin`; false when the control
  // is not there.
  bool Attach(platform::Control& control, const platform::Bitmap& skin);
  // Gives the control its own bars back, filling the frame again.
  void Detach();
  bool IsAttached() const { return m_control != 0; }

  std::uint32_t Id() const { return m_id; }
  CSkinScrollBar& VerticalBar() { return m_vertical; }
  CSkinScrollBar& HorizontalBar() { return m_horizontal; }
  // Brings the bars and the control's size in step with the control's own bars now.
  void Sync();

 protected:
  void OnPaint() override;
  void OnSize(std::uint32_t type, int width, int height) override;
  void OnTimer(std::uint64_t id) override;
  platform::LParam OnMessage(std::uint32_t message, platform::WParam wParam,
                             platform::LParam lParam) override;

 private:
  class LimitWindow;
  platform::ScrollBar* OwnBar(bool vertical) const;
  void Forward(std::uint32_t message, platform::WParam wParam, CSkinScrollBar& from);

  std::uint32_t m_id = 0;
  platform::WindowHandle m_control = 0;
  std::unique_ptr<LimitWindow> m_limit;
  CSkinScrollBar m_vertical;
  CSkinScrollBar m_horizontal;
};

}  // namespace controls
