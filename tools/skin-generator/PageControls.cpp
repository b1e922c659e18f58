/*
 * Lists the controls a page draws and pairs each with its layout rectangle and its description
 * entry. SectionEntries reads the child tag names of one section under a layout document's root.
 * PageControls takes those names, or a controls line's own list, and looks up each entry's layout
 * value and description.
 */
#include "PageControls.h"

#include <algorithm>

#include "platform/Text.h"
#include "xml/CXmlDoc.h"
#include "xml/XmlLookup.h"

namespace skins {

std::vector<std::string> SectionEntries(const xml::CXmlDoc& document, const std::string& section) {
  std::vector<std::string> entries;
  const int root = document.RootElement();
  // Index 0 means no element, so a document without a root, or without the section, yields an
  // empty list.
  if (root == 0) return entries;
  const int sectionIndex = document.FindChildOf(root, platform::Utf8ToUtf16(section));
  if (sectionIndex == 0) return entries;
  for (int child = document.Element(sectionIndex).firstChild; child != 0;
       child = document.Element(child).nextSibling)
    entries.push_back(platform::Utf16ToUtf8(document.GetTagName(child)));
  return entries;
}

std::vector<PlacedControl> PageControls(const PageSpec& page, const SkinDescription& description,
                                        const xml::CXmlDoc& buttons) {
  std::vector<PlacedControl> placed;
  for (const ControlsSpec& controls : page.controls) {
    std::vector<std::string> entries =
        controls.only.empty() ? SectionEntries(buttons, controls.section) : controls.only;
    for (const std::string& entry : entries) {
      PlacedControl control{controls.section, entry};
      const std::u16string layout = xml::GetXmlValue(
          buttons, platform::Utf8ToUtf16(controls.section), platform::Utf8ToUtf16(entry));
      // The value is parsed even when empty, so callers must check hasLayout before using the
      // rectangle.
      control.hasLayout = !layout.empty();
      control.layout = xml::ParseControlLayout(layout);
      control.spec = description.FindControl(controls.section, entry);
      placed.push_back(control);
    }
  }
  return placed;
}

}  // namespace skins
