// pv37-skin-check: checks the staged description files and skin images against what the
// settings pages ask of them, and that every caption fits in every language.
//
//   pv37-skin-check <staging folder> <page description>
#include <iostream>

#include "SkinCheck.h"
#include "SkinDescription.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pv37-skin-check <staging folder> <page description>\n";
    return 2;
  }
  std::string error;
  const auto description = skins::ReadSkinDescription(argv[2], error);
  if (!description) {
    std::cerr << "pv37-skin-check: " << error << "\n";
    return 2;
  }
  skins::SkinCheck check(argv[1], *description);
  check.CheckEntries();
  check.CheckImages();
  check.CheckLayouts();
  check.CheckCaptions();
  for (const std::string& problem : check.Problems()) std::cout << problem << "\n";
  if (!check.Problems().empty()) {
    std::cout << "pv37-skin-check: " << check.Problems().size() << " problems\n";
    return 1;
  }
  std::cout << "pv37-skin-check: the skin is complete, and every caption fits in all "
            << check.LanguageCount() << " languages\n";
  return 0;
}
