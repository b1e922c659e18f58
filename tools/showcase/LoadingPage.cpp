// The service's loading window filling from 0 to 100.
#include <cstdio>
#include <string>

#include "PageSteps.h"
#include "ShowcasePage.h"
#include "platform/display/Display.h"
#include "protocol/WindowTitles.h"
#include "service/loading/CProgressDlg.h"

namespace showcase {
namespace {

// OnTimer ignores the timer id, so any timer on this window advances the bar.
constexpr std::uint64_t kStepTimer = 1;
// Each tick moves the bar one percent, so 100 ticks fill it in about 4 s and the 25 hold ticks add
// about 1 s.
constexpr std::uint32_t kStepMs = 40;
// How long the full bar stays on screen before the page ends.
constexpr int kHoldSteps = 25;

// Owns the loading window, as the service window does, and moves it on a timer.
class LoadingDemo final : public platform::Window {
 public:
  // Destroy runs in the body, before m_dialog is destroyed, so the window goes while the dialog
  // created on it still exists.
  ~LoadingDemo() override { Destroy(); }
  service::CProgressDlg& Dialog() { return m_dialog; }

 protected:
  // Ticks 1 to 100 set the bar to the tick number, ticks 101 to 124 leave it full, and tick 125
  // quits the loop with code 0.
  void OnTimer(std::uint64_t) override {
    ++m_step;
    if (m_step <= 100) m_dialog.SetProgress(m_step);
    if (m_step == 100 + kHoldSteps) platform::QuitMessageLoop(0);
  }

 private:
  service::CProgressDlg m_dialog;
  int m_step = 0;
};

// Saves the dialog, not its owner, at 0, 50 and 100 as loading-0.png and so on; the first failed
// save returns 1 and skips the rest.
int SavePictures(platform::Display& display, LoadingDemo& demo, const std::string& folder) {
  for (const int value : {0, 50, 100}) {
    demo.Dialog().SetProgress(value);
    if (!SavePagePicture(display, demo.Dialog().Handle(),
                         folder + "/loading-" + std::to_string(value) + ".png"))
      return 1;
  }
  return 0;
}

int RunLoading(const ShowcaseOptions& options, platform::Display& display) {
  const bool pictures = !options.pngFolder.empty();
  LoadingDemo demo;
  // The 1×1 owner window must exist first, because its handle is the dialog's parent.
  if (!demo.Create(u"", {0, 0, 1, 1}) ||
      !demo.Dialog().Create(demo.Handle(), options.programFolder)) {
    std::fprintf(stderr, "pv37-showcase: the loading window could not be created\n");
    return 1;
  }
  service::CProgressDlg& dialog = demo.Dialog();
  dialog.MoveToTopCentre(platform::PrimaryScreenSize());
  dialog.SetTitle(protocol::kProgressBarWindowTitle);
  dialog.SetProgress(0);
  dialog.ShowNow();
  // Picture mode returns before the timer starts, so no loop runs.
  if (pictures) return SavePictures(display, demo, options.pngFolder);
  platform::StartTimer(demo.Handle(), kStepTimer, kStepMs);
  return platform::RunMessageLoop();
}

const ShowcaseRegistration kLoading({"loading", "the service's loading window, 0 to 100",
                                     RunLoading});

}  // namespace
}  // namespace showcase
