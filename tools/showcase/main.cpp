// pv37-showcase: shows one window or control of the system by itself.
//
//   pv37-showcase                     lists the pages
//   pv37-showcase <page>              shows the page in a real window
//   pv37-showcase <page> --png DIR    draws the page headless and saves its pictures in DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ShowcasePage.h"
#include "platform/Folders.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: pv37-showcase <page> [--png <folder>]\npages:\n");
  for (const showcase::ShowcasePage& page : showcase::ShowcasePages())
    std::fprintf(stderr, "  %-12s %s\n", page.name, page.summary);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--png") == 0)) return Usage();
  showcase::ShowcaseOptions options;
  options.programFolder = platform::ModuleFolder();
  if (argc == 4) {
    options.pngFolder = argv[3];
    std::error_code error;
    std::filesystem::create_directories(options.pngFolder, error);
    if (error) {
      std::fprintf(stderr, "pv37-showcase: cannot create %s: %s\n", argv[3],
                   error.message().c_str());
      return 1;
    }
  }
  for (const showcase::ShowcasePage& page : showcase::ShowcasePages()) {
    if (std::strcmp(page.name, argv[1]) != 0) continue;
    platform::Display* display = showcase::OpenShowcaseDisplay(options);
    return display != nullptr ? page.run(options, *display) : 1;
  }
  std::fprintf(stderr, "pv37-showcase: no page named %s\n", argv[1]);
  return Usage();
}
