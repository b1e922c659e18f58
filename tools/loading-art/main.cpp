// pv37-loading-art: draws the service's loading bar skin into a staging folder.
//
//   pv37-loading-art <staging folder>
//
// Writes Skins/updatebar_Mask.BMP, Skins/updatebar_n.jpg and Skins/updatebar_o.jpg, where the
// service finds them beside itself.
#include <filesystem>
#include <iostream>

#include "LoadingBarArt.h"
#include "platform/graphics/ImageFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pv37-loading-art <staging folder>\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Skins";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "pv37-loading-art: cannot create " << folder << ": " << error.message() << "\n";
    return 1;
  }
  const loading_art::LoadingBarImages images = loading_art::DrawLoadingBar();
  const bool written = platform::SaveBmpFile(images.mask, folder / "updatebar_Mask.BMP") &&
                       platform::SaveJpegFile(images.background, folder / "updatebar_n.jpg", 95) &&
                       platform::SaveJpegFile(images.fill, folder / "updatebar_o.jpg", 95);
  if (!written) {
    std::cerr << "pv37-loading-art: cannot write the images into " << folder << "\n";
    return 1;
  }
  return 0;
}
