// The service's loading window filling from 0 to 100.
#include <cstdio>
#include <string>

#include "ShowcasePage.h"
#include "platform/graphics/ImageFile.h"
#include "protocol/WindowTitles.h"
#include "service/loading/CProgressDlg.h"

namespace showcase {
namespace {

// The screen the headless pictures assume.
constexpr platform::Size kHeadlessScreen{1280, 720};

int SavePictures(service::CProgressDlg& dialog, const std::string& folder) {
  for (const int value : {0, 50, 100}) {
    dialog.SetProgress(value);
    const std::string path = folder + "/loading-" + std::to_string(value) + ".png";
    if (!platform::SavePngFile(dialog.Snapshot(), path)) {
      std::fprintf(stderr, "pv37-showcase: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}

int RunLoading(const ShowcaseOptions& options) {
  platform::Window owner;
  if (!owner.Create(u"", {0, 0, 1, 1})) return 1;
  service::CProgressDlg dialog;
  if (!dialog.Create(owner.Handle(), options.programFolder)) {
    std::fprintf(stderr, "pv37-showcase: the loading window could not be created\n");
    return 1;
  }
  dialog.MoveToTopCentre(kHeadlessScreen);
  dialog.SetTitle(protocol::kProgressBarWindowTitle);
  if (!options.pngFolder.empty()) return SavePictures(dialog, options.pngFolder);
  std::fprintf(stderr, "pv37-showcase: no display to show the window on; use --png <folder>\n");
  return 1;
}

const ShowcaseRegistration kLoading({"loading", "the service's loading window, 0 to 100",
                                     RunLoading});

}  // namespace
}  // namespace showcase
