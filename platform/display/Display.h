#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/WindowDisplay.h"
#include "platform/display/DisplayBackend.h"
#include "platform/display/InputRouter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"

namespace platform {

enum class DisplayKind { kAutomatic, kSdl, kHeadless };

// The screen of this process: composes each shown top-level window with its children into
// one framebuffer, paints only what was invalidated, and hands the result to a backend.
// Opened once, on the thread that runs the windows; input from the backend is routed to
// the windows of that thread, and windows of other threads are not shown.
class Display final : public WindowDisplay {
 public:
  // Opens the display if it is not open yet and installs it for the window system.
  // kAutomatic reads PV37_DISPLAY ("sdl" or "headless"); unset, it takes SDL2 when an X
  // display is reachable and headless otherwise. A forced SDL2 that cannot start falls
  // back to headless with a message on stderr.
  static Display& Open(DisplayKind kind = DisplayKind::kAutomatic);
  // The open display, or null.
  static Display* Current();
  // Uninstalls and closes the display (tests, the end of a program).
  static void Close();

  DisplayKind Kind() const { return m_kind; }
  Size ScreenSize() const { return m_backend->ScreenSize(); }
  InputRouter& Input() { return m_input; }
  DisplayBackend& Backend() { return *m_backend; }

  // The last composed picture of a shown top-level window; null when it has none.
  const Bitmap* Framebuffer(WindowHandle topLevel) const;
  // Composes what is pending at once and writes the window's picture as a PNG file.
  bool SavePng(WindowHandle topLevel, const std::string& path);
  // How the desktop names the real window of a top-level window ("x11:1a00003"), for dialogs
  // of other programs that belong to it (the portal's file chooser); empty when it has none.
  std::string NativeWindowId(WindowHandle topLevel) const;
  // How many frames were presented since the display opened (each covers only its area).
  std::uint64_t PresentCount() const { return m_presentCount; }

  void Invalidate(WindowHandle topLevel, const Rect& area) override;
  void Paint(WindowHandle topLevel) override;
  void TopLevelChanged(WindowHandle topLevel) override;

  ~Display() override;

 private:
  struct Surface {
    Bitmap frame;
    Region invalid;
  };
  Display(DisplayKind kind, std::unique_ptr<DisplayBackend> backend);
  void PaintTree(WindowHandle window, Bitmap& frame, Point origin, const Region& visible,
                 const Region& area);

  bool OnDisplayThread() const { return std::this_thread::get_id() == m_thread; }

  const std::thread::id m_thread;
  DisplayKind m_kind;
  std::unique_ptr<DisplayBackend> m_backend;
  std::map<WindowHandle, Surface> m_surfaces;
  InputRouter m_input;
  std::uint64_t m_presentCount = 0;
};

// The size of the primary screen, for centring windows; the headless screen's size when
// no display is open.
Size PrimaryScreenSize();

// The desktop's clipboard text through the open display (a string of its own when
// headless); empty, and setting does nothing, when no display is open.
std::u16string ClipboardText();
void SetClipboardText(std::u16string_view text);

// Tells the input method where the caret of a window is (its client coordinates); nothing
// without a display.
void SetTextInputArea(WindowHandle window, const Rect& caret);

}  // namespace platform
