/*
 * Wraps CProgressDlg as a LoadingWindow. Each factory call opens the display, creates the dialog
 * over `parent`, centres it on the primary screen, titles it, sets it to 0 and shows it, and
 * returns null when creation fails. Destroying the wrapper hides and destroys the dialog.
 */
#include "service/loading/ProgressDialogFactory.h"

#include "platform/display/Display.h"
#include "protocol/WindowTitles.h"
#include "service/loading/CProgressDlg.h"

namespace service {
namespace {

class ShownProgressDialog final : public LoadingWindow {
 public:
  ~ShownProgressDialog() override {
    m_dialog.SetVisible(false);
    m_dialog.Destroy();
  }

  bool Show(platform::WindowHandle parent, const std::string& exeFolder) {
    platform::Display::Open();
    if (!m_dialog.Create(parent, exeFolder)) return false;
    m_dialog.MoveToTopCentre(platform::PrimaryScreenSize());
    // This title replaces the one the dialog's creation handler set.
    m_dialog.SetTitle(protocol::kProgressBarWindowTitle);
    m_dialog.SetProgress(0);
    m_dialog.ShowNow();
    return true;
  }

  void SetProgress(int percent) override { m_dialog.SetProgress(percent); }

 private:
  CProgressDlg m_dialog;
};

}  // namespace

LoadingWindowFactory ProgressDialogFactory(std::string exeFolder) {
  return [exeFolder = std::move(exeFolder)](
             platform::WindowHandle parent) -> std::unique_ptr<LoadingWindow> {
    auto dialog = std::make_unique<ShownProgressDialog>();
    if (!dialog->Show(parent, exeFolder)) return nullptr;
    return dialog;
  };
}

}  // namespace service
