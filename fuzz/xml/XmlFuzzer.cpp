// Feeds arbitrary bytes to the reader as a description file, then walks and reads every
// element and checks that the tree it built is consistent with its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "xml/CXmlDoc.h"
#include "xml/ControlLayout.h"
#include "xml/XmlLookup.h"

namespace {

// Aborts so that the fuzzer records any broken rule as a crash.
void Check(bool condition) {
  if (!condition) std::abort();
}

// Element 0 holds no text. A firstChild or nextSibling of 0 means none, and the first child's
// previousSibling names the last child. For example, with children 2, 5 and 7 of element 1,
// Element(2).previousSibling is 7 and Element(7).nextSibling is 0.
void CheckTree(const xml::CXmlDoc& document) {
  const std::size_t textSize = document.GetDocText().size();
  const int count = document.ElementCount();
  for (int index = 0; index < count; ++index) {
    const xml::XmlElementRecord& record = document.Element(index);
    if (record.firstChild != 0) {
      // Children always come after their parent in the element list.
      Check(record.firstChild > index && record.firstChild < count);
      const int last = document.Element(record.firstChild).previousSibling;
      Check(last > 0 && last < count);
      Check(document.Element(last).parent == index && document.Element(last).nextSibling == 0);
    }
    // Element 0 has no text span or parent, so only the link checks above apply to it.
    if (index == 0) continue;
    Check(record.start < textSize);
    Check(static_cast<std::size_t>(record.start) + record.length <= textSize);
    // Parents precede children, so a walk in index order meets every parent first.
    Check(record.parent >= 0 && record.parent < index);
    Check(record.nextSibling == 0 || (record.nextSibling > index && record.nextSibling < count));
    if (record.parent != 0) {
      const xml::XmlElementRecord& parent = document.Element(record.parent);
      // A child's span starts strictly inside its parent's span and ends within it.
      Check(record.start > parent.start);
      Check(record.start + record.length <= parent.start + parent.length);
    }
    if (record.nextSibling != 0) {
      Check(document.Element(record.nextSibling).parent == record.parent);
    }
  }
}

// Every element's data is fed to the control-layout parser, then a value is looked up through a
// path built from the root's first child.
void ReadEverything(const xml::CXmlDoc& document) {
  const int count = document.ElementCount();
  for (int index = 1; index < count; ++index) {
    const std::u16string data = document.GetElementData(index);
    xml::ParseControlLayout(data);
  }
  const int root = document.RootElement();
  const int section =
      document.FindChildOf(root, document.GetTagName(document.Element(root).firstChild));
  xml::GetXmlValue(document, document.GetTagName(section),
                   document.GetTagName(document.Element(section).firstChild));
}

// Descends through children named like element 1, taking at most 64 steps even on a deep chain,
// and ResetPosition then returns the cursor to its start.
void Navigate(xml::CXmlDoc& document) {
  const std::u16string_view firstName = document.GetTagName(1);
  int steps = 0;
  while (document.FindChildElement(firstName) && steps++ < 64) {
    document.GetChildData();
    document.IntoElement();
  }
  document.ResetPosition();
}

}  // namespace

// The tree is checked before any navigation moves the document's cursor.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xml::CXmlDoc document;
  document.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckTree(document);
  ReadEverything(document);
  Navigate(document);
  return 0;
}
