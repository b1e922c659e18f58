#pragma once

#include <string>
#include <vector>

#include "SkinDescription.h"
#include "xml/ControlLayout.h"

namespace xml {
class CXmlDoc;
}  // namespace xml

namespace skins {

// A control of a page with the rectangle its layout file gives it.
struct PlacedControl {
  std::string section;
  std::string entry;
  xml::ControlLayout layout;
  const ControlSpec* spec = nullptr;  // null when the description does not know it
  bool hasLayout = false;             // the layout file holds the entry
};

// Every control a page draws, in the order of its "controls" lines and of the layout file.
std::vector<PlacedControl> PageControls(const PageSpec& page, const SkinDescription& description,
                                        const xml::CXmlDoc& buttons);

// The entries of a section of a layout document, in document order.
std::vector<std::string> SectionEntries(const xml::CXmlDoc& document, const std::string& section);

}  // namespace skins
