/*
 * Builds the Skins.xml text from the description's page images. Sections appear in the order they
 * are first met across all pages, and each holds one element per entry that maps it to its file
 * name. A fixed header comment and a fixed SCROLLBAR section wrap the generated body.
 */
#include "SkinsXml.h"

#include <algorithm>
#include <set>
#include <vector>

namespace skins {

std::string SkinsXmlText(const SkinDescription& description) {
  std::vector<std::string> sections;
  std::set<std::pair<std::string, std::string>> seen;
  std::string body;
  for (const PageSpec& page : description.pages) {
    for (const ImageSpec& image : page.images) {
      if (std::find(sections.begin(), sections.end(), image.section) == sections.end())
        sections.push_back(image.section);
    }
  }
  for (const std::string& section : sections) {
    body += "  <" + section + ">\n";
    for (const PageSpec& page : description.pages) {
      for (const ImageSpec& image : page.images) {
        // An entry already written in this section is skipped, so the first image with that
        // section and entry decides its file; the same entry in another section is still written.
        if (image.section != section || !seen.insert({section, image.entry}).second) continue;
        body += "    <" + image.entry + ">" + image.file + "</" + image.entry + ">\n";
      }
    }
    body += "  </" + section + ">\n";
  }
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<!-- Written by the skin generator: the image of every page in every state. Panels of\n"
         "     the function chooser lie in Skins/FuncList, the warning dialog's in Skins/Warn;\n"
         "     section names spell a blank as an underscore. -->\n"
         "<SKINS>\n" +
         body +
         "  <SCROLLBAR>\n    <MAIN_NORMAL>scrollbar.bmp</MAIN_NORMAL>\n  </SCROLLBAR>\n"
         "</SKINS>\n";
}

}  // namespace skins
