/*
 * Routes a file dialog request to one of three answerers, in a fixed order: a scripted answer
 * installed through SetFileDialogAnswer, then the desktop portal's chooser, then our own plain
 * dialog. On the portal path the request is copied field by field into a FileChooserRequest, the
 * owner's top-level window is named as the parent, and that window stays disabled only for the
 * length of the portal call. A portal outcome that is neither a choice nor a cancel falls through
 * to the plain dialog.
 */
#include "platform/controls/FileDialog.h"

#include <utility>

#include "platform/DebugOutput.h"
#include "platform/Window.h"
#include "platform/controls/PlainFileDialog.h"
#include "platform/desktop/FileChooserPortal.h"
#include "platform/display/Display.h"

namespace platform {
namespace {

// A function-local static shared by ShowFileDialog and SetFileDialogAnswer, so it exists before
// either first uses it.
FileDialogAnswer& Answer() {
  static FileDialogAnswer answer;
  return answer;
}

// The portal's dialog is another program's window: ours stays disabled until it answers.
class DisabledWhileAsking {
 public:
  explicit DisabledWhileAsking(WindowHandle owner)
      : m_owner(WindowFromHandle(WindowTree::Instance().TopLevelOf(owner))) {
    // Only a window that was enabled gets disabled and remembered; one already disabled leaves
    // m_handle at 0, so the destructor leaves it as it was.
    if (m_owner != nullptr && m_owner->IsEnabled()) {
      m_handle = m_owner->Handle();
      m_owner->SetEnabled(false);
    }
  }
  ~DisabledWhileAsking() {
    // The handle is looked up again, so the owner is re-enabled only if that handle still maps to
    // the same window object.
    if (m_handle != 0 && WindowFromHandle(m_handle) == m_owner) m_owner->SetEnabled(true);
  }
  DisabledWhileAsking(const DisabledWhileAsking&) = delete;
  DisabledWhileAsking& operator=(const DisabledWhileAsking&) = delete;

 private:
  Window* m_owner;
  WindowHandle m_handle = 0;
};

}  // namespace

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) {
  if (Answer()) return Answer()(request);
  if (FileChooserPortalAvailable()) {
    FileChooserRequest portal;
    portal.save = request.save;
    portal.title = PlainFileDialog::TitleOf(request);
    portal.filters = request.filters;
    portal.currentFilter = request.currentFilter;
    portal.folder = request.folder;
    portal.fileName = request.fileName;
    // Without a current display the portal is given no parent window.
    if (const Display* display = Display::Current()) {
      portal.parentWindow =
          display->NativeWindowId(WindowTree::Instance().TopLevelOf(request.owner));
    }
    FileChooserResult result;
    {
      // The scope closes right after the call, so the owner is enabled again before the result is
      // read or the plain dialog appears.
      const DisabledWhileAsking disabled(request.owner);
      result = AskFileChooserPortal(portal);
    }
    if (result.outcome == FileChooserOutcome::kChosen) return result.path;
    if (result.outcome == FileChooserOutcome::kCancelled) return std::nullopt;
    // Any other outcome falls through to the plain dialog below.
    DebugTrace("file dialog: %s; showing our own\n", result.message.c_str());
  }
  PlainFileDialog dialog(request);
  return dialog.Run();
}

FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer) {
  // Returns the previous answer, so a test can put it back when done.
  return std::exchange(Answer(), std::move(answer));
}

}  // namespace platform
