/*
 * Walks from the root to the first child named `section`, then to its first child named `entry`; a
 * zero root or section index returns empty text, and the entry index goes to GetElementData as
 * found.
 */
#include "xml/XmlLookup.h"

#include "xml/CXmlDoc.h"

namespace xml {

std::u16string GetXmlValue(const CXmlDoc& document, std::u16string_view section,
                           std::u16string_view entry) {
  const int root = document.RootElement();
  if (root == 0) return {};
  const int sectionIndex = document.FindChildOf(root, section);
  if (sectionIndex == 0) return {};
  return document.GetElementData(document.FindChildOf(sectionIndex, entry));
}

}  // namespace xml
