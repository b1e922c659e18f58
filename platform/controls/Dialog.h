#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Window.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// The answers of dialogs and message boxes, with the values callers compare against.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal dialog built from the standard controls: a rounded panel with its caption drawn
// along the top (dragging the caption moves it), centred on its owner's top-level window or
// on the screen, run in a nested loop while the owner is disabled. The keyboard works as in
// any dialog: Tab and Shift+Tab move the focus through the controls with WS_TABSTOP, Enter
// clicks the focused push button or else the default command, Escape cancels.
class Dialog : public Window {
 public:
  static constexpr int kCaptionHeight = 44;

  ~Dialog() override;

  // Creates the dialog with the given size, lets OnInitDialog add the controls, shows it and
  // runs it until EndDialog. Returns the code given to EndDialog; IDCANCEL when the dialog was
  // closed or destroyed, or could not be made.
  int DoModal(WindowHandle owner, std::u16string_view caption, Size size);
  void EndDialog(int code);

 protected:
  // Adds the controls; false ends the dialog with IDCANCEL before it shows.
  virtual bool OnInitDialog() { return true; }
  // What Enter does when the focus is not on a push button: WM_COMMAND with this id.
  virtual std::uint32_t DefaultCommand() const { return IDOK; }
  // Escape and the desktop's close request.
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // IDOK and IDCANCEL end the dialog with that code.
  bool OnCommand(std::uint32_t id, std::uint32_t code, WindowHandle control) override;
  // The body under the caption; the panel and the caption are drawn already.
  virtual void PaintBody(DeviceContext&) {}
  // The window with the focus when the dialog shows; 0: the first tab stop.
  virtual WindowHandle InitialFocus() const { return 0; }
  // A key pressed in the dialog before its control sees it (Tab, Enter and Escape excepted);
  // true keeps it from the control.
  virtual bool OnDialogKey(WindowHandle /*target*/, std::uint32_t /*virtualKey*/) { return false; }
  // The band along the bottom that holds the dialog's buttons.
  void PaintFooter(DeviceContext& dc, int height);

  void OnPaint() override;
  std::uint32_t OnNcHitTest(Point screen) override;
  void OnClose() override { OnCancel(); }

  // Moves the focus to the next (or previous) control with WS_TABSTOP, wrapping around.
  void MoveFocus(bool backwards);

 private:
  bool TakeDialogKey(const Message& message);
};

}  // namespace platform
