// pv37-skin-generator: draws every skin image of the settings window and lays out the
// description files, from the layouts and the theme in the skin source folder.
//
//   pv37-skin-generator <skin source folder> <staging folder> [<review folder>]
//
// The review folder receives the contact sheet and one picture per page and language.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "ContactSheet.h"
#include "DefaultSpectrum.h"
#include "FixedImages.h"
#include "PagePainter.h"
#include "SkinDescription.h"
#include "SkinsXml.h"
#include "platform/graphics/ImageFile.h"
#include "xml/CXmlDoc.h"

namespace fs = std::filesystem;

namespace {

// The description files ship as they are written, beside the settings library.
const std::pair<const char*, const char*> kShippedFiles[] = {
    {"Buttons.xml", "Buttons.xml"},
    {"KeyboardButtons.xml", "KeyboardButtons.xml"},
    {"Strings.xml", "Strings.xml"},
    {"Update/info.xml", "Update/info.xml"},
    {"Languages/GE/Strings.xml", "Skins/Languages/GE/Strings.xml"},
    {"Languages/FR/Strings.xml", "Skins/Languages/FR/Strings.xml"},
    {"Languages/JP/Strings.xml", "Skins/Languages/JP/Strings.xml"},
    {"Languages/KR/Strings.xml", "Skins/Languages/KR/Strings.xml"},
    {"Languages/CS/Strings.xml", "Skins/Languages/CS/Strings.xml"},
    {"Languages/CT/Strings.xml", "Skins/Languages/CT/Strings.xml"},
    {"Languages/UK/Strings.xml", "Skins/Languages/UK/Strings.xml"},
};

// Writes only when the bytes differ, so an unchanged skin keeps its files' times.
bool WriteIfChanged(const fs::path& path, const std::string& text) {
  // A missing file reads as empty but leaves the stream failed, so the check below still writes
  // it, even when the new text is empty.
  std::ifstream old(path, std::ios::binary);
  const std::string current((std::istreambuf_iterator<char>(old)), {});
  if (old && current == text) return true;
  // Parent folders are made first, e.g. for Update/info.xml; the stream's state after writing
  // reports success.
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

int Fail(const std::string& message) {
  std::cerr << "pv37-skin-generator: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Two or three arguments; the optional third is the review folder.
  if (argc < 3 || argc > 4)
    return Fail(
        "usage: pv37-skin-generator <skin source folder> <staging folder> [<review folder>]");
  const fs::path source = argv[1];
  const fs::path stage = argv[2];
  std::string error;
  // Both text inputs and both XML files are checked before anything is written, so a bad input
  // leaves the staging folder untouched.
  const auto theme = skins::ReadSkinTheme((source / "theme/Theme.txt").string(), error);
  if (!theme) return Fail(error);
  const auto description = skins::ReadSkinDescription((source / "theme/Pages.txt").string(), error);
  if (!description) return Fail(error);
  xml::CXmlDoc buttons;
  xml::CXmlDoc keyboard;
  if (!buttons.Load((source / "Buttons.xml").string()))
    return Fail("Buttons.xml is not well-formed");
  if (!keyboard.Load((source / "KeyboardButtons.xml").string()))
    return Fail("KeyboardButtons.xml is not well-formed");

  // Each shipped file is copied byte for byte; a missing one stops the run before Skins.xml or any
  // image is written.
  for (const auto& [from, to] : kShippedFiles) {
    std::ifstream file(source / from, std::ios::binary);
    if (!file) return Fail(std::string(from) + " is missing from " + source.string());
    if (!WriteIfChanged(stage / to, std::string((std::istreambuf_iterator<char>(file)), {})))
      return Fail("cannot write " + (stage / to).string());
  }
  if (!WriteIfChanged(stage / "Skins.xml", skins::SkinsXmlText(*description)))
    return Fail("cannot write Skins.xml");

  skins::PagePainter painter(*theme, *description, buttons, keyboard);
  // From here problems are collected rather than fatal, so every image is attempted and all
  // failures are reported together.
  std::vector<std::string> problems;
  std::set<std::string> written;
  for (const skins::PageSpec& page : description->pages) {
    for (const skins::ImageSpec& image : page.images) {
      const fs::path path = stage / "Skins" / image.folder / image.file;
      // Keyed by the normalised path, so images naming the same file, such as folder . with a.bmp
      // against a.bmp alone, are drawn once, by the first page listing them.
      if (!written.insert(path.lexically_normal().string()).second) continue;
      // The canvas takes the page's size, so every image of a page has the same dimensions.
      skins::Canvas canvas(page.width, page.height);
      if (image.look == skins::Look::kMask)
        painter.PaintMask(canvas, page);
      else
        painter.Paint(canvas, page, image.look);
      fs::create_directories(path.parent_path());
      if (!platform::SaveBmpFile(canvas.Picture(), path.string()))
        problems.push_back("cannot write " + path.string());
    }
  }
  skins::WriteFixedImages((stage / "Skins").string(), *theme, buttons, keyboard, problems);
  if (!skins::WriteDefaultSpectrum(stage.string()))
    problems.push_back("cannot write Spectrum/Spectrum 1.sconfig");
  problems.insert(problems.end(), painter.Problems().begin(), painter.Problems().end());

  // The contact sheet is written only when the review folder is given.
  if (argc == 4) {
    const std::vector<std::string> sheetProblems =
        skins::WriteContactSheet(stage.string(), *description, buttons, argv[3]);
    problems.insert(problems.end(), sheetProblems.begin(), sheetProblems.end());
  }
  // The set sorts the problems and drops repeats before printing; any problem still gives exit
  // status 1.
  for (const std::string& problem : std::set<std::string>(problems.begin(), problems.end()))
    std::cerr << "pv37-skin-generator: " << problem << "\n";
  return problems.empty() ? 0 : 1;
}
