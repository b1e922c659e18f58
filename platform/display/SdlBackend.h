#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayBackend.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

// Real windows through SDL2 on X11: one borderless (or framed, with WS_CAPTION) window per
// shown top-level window, shaped by its region with the X shape extension, frames copied
// only where they changed. The X connection's descriptor sits in the thread's loop wait,
// so nothing is polled.
class SdlBackend final : public DisplayBackend {
 public:
  // Null when SDL cannot reach an X display.
  static std::unique_ptr<SdlBackend> Open();
  ~SdlBackend() override;

  void Sync(WindowHandle topLevel, const WindowState& state) override;
  void Forget(WindowHandle topLevel) override;
  void Present(WindowHandle topLevel, const Bitmap& frame, const Region& area) override;
  void ShowCursor(Cursor cursor) override;
  void SetTextInputArea(WindowHandle topLevel, const Rect& area) override;
  Size ScreenSize() const override;
  std::u16string ClipboardText() const override;
  void SetClipboardText(std::u16string_view text) override;

  // The X window behind a top-level window; 0 when it has none.
  std::uint64_t NativeWindow(WindowHandle topLevel) const;

 private:
  struct RealWindow {
    SDL_Window* window = nullptr;
    std::uint32_t id = 0;
    std::u16string title;
    std::shared_ptr<const Region> shape;
    Size shapeSize;
  };
  SdlBackend() = default;
  void ApplyShape(RealWindow& real, const WindowState& state);
  // Handles every event SDL holds; also after our own calls, which may have read events
  // off the connection without the descriptor showing it.
  void Drain();
  void Handle(const SDL_Event& event);
  WindowHandle TopLevelOfId(std::uint32_t id) const;

  std::map<WindowHandle, RealWindow> m_windows;
  std::map<Cursor, SDL_Cursor*> m_cursors;
  int m_watchedFd = -1;
  bool m_draining = false;
};

}  // namespace platform
