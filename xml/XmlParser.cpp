/*
 * Builds the element tree in one pass over the text. Parse finds each "<" and lets ScanXmlMarkup
 * classify it. It opens a record for a start tag, closes one for an end tag and skips all other
 * markup. Each open element on m_open keeps its last child, so a new child is appended in constant
 * time; the first child's previousSibling is set to the last sibling only when the parent closes.
 * Error keeps only the first message, but each call flags the document and the innermost open
 * element.
 */
#include "xml/XmlParser.h"

#include <algorithm>
#include <string>

#include "platform/DecimalText.h"
#include "xml/XmlFastScan.h"

namespace xml {

namespace {

std::u16string OffsetText(std::size_t offset) {
  return u" at offset " + platform::DecimalText(static_cast<std::int64_t>(offset));
}

std::u16string_view ProblemName(XmlMarkupProblem problem) {
  switch (problem) {
    case XmlMarkupProblem::kTagNameCharacter:
      return u"tag name character";
    case XmlMarkupProblem::kBangTag:
      return u"! tag";
    case XmlMarkupProblem::kCommentTag:
      return u"comment tag";
    default:
      return u"tag";
  }
}

std::uint32_t Level(const XmlElementRecord& record) { return record.flagsAndLevel & kXmlLevelMask; }

}  // namespace

XmlParser::XmlParser(std::u16string_view text, XmlElementTable& elements)
    : m_text(text), m_elements(elements) {}

std::u16string XmlParser::Parse() {
  // About one record per 64 units, plus 8: a text of 6,400 units reserves 108.
  m_elements.Reset(static_cast<int>(m_text.size() / 64 + 8));
  m_elements.Add();
  m_elements.At(0).length = static_cast<std::uint32_t>(m_text.size());
  if (m_text.empty()) return u"Empty document";

  std::size_t pos = 0;
  while (pos < m_text.size()) {
    const std::size_t lt = FindUnit(m_text, pos, u'<');
    if (lt >= m_text.size()) break;
    const XmlMarkup markup = ScanXmlMarkup(m_text, lt);
    // A reported problem does not stop the markup from acting: an unterminated start tag still
    // opens an element.
    if (markup.problem == XmlMarkupProblem::kUnterminated) {
      Error(std::u16string(XmlMarkupKindName(markup.kind)) + OffsetText(lt) + u" unterminated");
    } else if (markup.problem != XmlMarkupProblem::kNone) {
      Error(u"Incorrect " + std::u16string(ProblemName(markup.problem)) + OffsetText(lt));
    }
    if (markup.kind == XmlMarkupKind::kStartTag || markup.kind == XmlMarkupKind::kEmptyTag) {
      OpenStartTag(lt, markup);
    } else if (markup.kind == XmlMarkupKind::kEndTag) {
      CloseWithEndTag(lt, markup);
    }
    // Every markup ends past its "<", at lt + 1 at the least, so the loop always advances.
    pos = markup.end;
  }
  CloseAtEndOfText();
  // Points the back link of the first top-level element at the last one.
  FinishChildList(0, m_lastTopLevel);

  XmlElementRecord& document = m_elements.At(0);
  // A root problem replaces any earlier message.
  if (document.firstChild == 0) {
    m_message = u"No root element";
    document.flagsAndLevel |= kXmlDocumentIllFormed;
  } else if (m_elements.At(document.firstChild).nextSibling != 0) {
    m_message = u"Root element has sibling";
    document.flagsAndLevel |= kXmlDocumentIllFormed;
  }
  return m_message;
}

void XmlParser::OpenStartTag(std::size_t lt, const XmlMarkup& markup) {
  const int index = m_elements.Add();
  // Top-level elements join the list under the document record that m_lastTopLevel ends; the
  // others join the list of the innermost open element.
  const int parent = m_open.empty() ? 0 : m_open.back().index;
  LinkAsLastChild(index, parent, m_open.empty() ? m_lastTopLevel : m_open.back().lastChild);
  XmlElementRecord& record = m_elements.At(index);
  const std::size_t tagLength = markup.end - lt;
  record.start = static_cast<std::uint32_t>(lt);
  record.tagLengths =
      static_cast<std::uint32_t>(std::min<std::size_t>(tagLength, kXmlStartTagLengthMax));
  // The level is the number of open elements: top-level elements get 0 and their children 1,
  // capped at 0xFFFF.
  record.flagsAndLevel |=
      static_cast<std::uint32_t>(std::min<std::size_t>(m_open.size(), kXmlLevelMask));
  if (markup.kind == XmlMarkupKind::kEmptyTag) {
    record.length = static_cast<std::uint32_t>(tagLength);
    record.flagsAndLevel |= kXmlElementEmpty;
  } else {
    // For "<item id='3'>" at 10, this keeps the name "item" and a startTagEnd of 23.
    PushOpen({index, m_text.substr(lt + 1, markup.nameEnd - lt - 1), markup.end, 0});
  }
}

void XmlParser::CloseWithEndTag(std::size_t lt, const XmlMarkup& markup) {
  const std::u16string_view name = m_text.substr(lt + 2, markup.nameEnd - lt - 2);
  const std::size_t endTagLength = markup.end - lt;
  // The common case: the end tag closes the innermost element without touching the name index.
  if (!m_open.empty() && m_open.back().name == name) {
    CloseOpenElement(markup.end, endTagLength);
    return;
  }
  const int match = FindOpenElement(name);
  if (match < 0) {
    Error(u"No start tag for end tag '" + std::u16string(name) + u"'" + OffsetText(lt));
    return;
  }
  const OpenElement& innermost = m_open.back();
  Error(u"End tag '" + std::u16string(name) + u"'" + OffsetText(lt) +
        u" does not match start tag '" + std::u16string(innermost.name) + u"'" +
        OffsetText(m_elements.At(innermost.index).start));
  // Outermost first: each unended element's children, the next unended one among them,
  // move up behind it into the matched element, so every element moves once however
  // deep the nesting.
  for (std::size_t i = static_cast<std::size_t>(match) + 1; i < m_open.size(); ++i) {
    // For "<a><b><x/></a>", b is marked not ended with a length of 3, x moves up behind b, and a
    // ends with the children b and x.
    EndImplicitlyMovingChildrenUp(m_open[i], m_open[static_cast<std::size_t>(match)]);
  }
  while (static_cast<int>(m_open.size()) > match + 1) PopOpen();
  CloseOpenElement(markup.end, endTagLength);
}

void XmlParser::CloseOpenElement(std::size_t end, std::size_t endTagLength) {
  FinishChildList(m_open.back().index, m_open.back().lastChild);
  XmlElementRecord& record = m_elements.At(m_open.back().index);
  // "<a>x</a>" at 0 gets a length of 8 and an end tag length of 4.
  record.length = static_cast<std::uint32_t>(end - record.start);
  record.tagLengths |=
      static_cast<std::uint32_t>(std::min<std::size_t>(endTagLength, kXmlEndTagLengthMax))
      << kXmlEndTagLengthShift;
  PopOpen();
}

void XmlParser::EndImplicitlyMovingChildrenUp(const OpenElement& open, OpenElement& parent) {
  XmlElementRecord& record = m_elements.At(open.index);
  record.flagsAndLevel |= kXmlElementNotEnded;
  // An implicitly ended element spans only its start tag.
  record.length = static_cast<std::uint32_t>(open.startTagEnd - record.start);
  const int firstMoved = record.firstChild;
  if (firstMoved == 0) return;
  record.firstChild = 0;
  record.nextSibling = firstMoved;
  XmlElementRecord& first = m_elements.At(firstMoved);
  first.flagsAndLevel &= ~kXmlElementFirstChild;
  first.previousSibling = open.index;
  parent.lastChild = open.lastChild;
  // Only the moved children are relinked and take the level of `open`; their own descendants keep
  // their parent links and levels.
  for (int child = firstMoved; child != 0; child = m_elements.At(child).nextSibling) {
    XmlElementRecord& moved = m_elements.At(child);
    moved.parent = parent.index;
    moved.flagsAndLevel = (moved.flagsAndLevel & ~kXmlLevelMask) | Level(record);
  }
}

void XmlParser::CloseAtEndOfText() {
  while (!m_open.empty()) {
    const OpenElement& open = m_open.back();
    XmlElementRecord& record = m_elements.At(open.index);
    // Innermost first; each call also marks the element being closed as holding an error, since it
    // is still the innermost open one.
    Error(u"Element '" + std::u16string(open.name) + u"'" + OffsetText(record.start) +
          u" not ended");
    record.flagsAndLevel |= kXmlElementNotEnded;
    record.length = static_cast<std::uint32_t>(m_text.size() - record.start);
    FinishChildList(open.index, open.lastChild);
    PopOpen();
  }
}

void XmlParser::LinkAsLastChild(int index, int parent, int& lastChild) {
  XmlElementRecord& record = m_elements.At(index);
  record.parent = parent;
  // A zero lastChild means the parent has no children yet; the reference is updated so that the
  // next child links behind this one.
  if (lastChild == 0) {
    m_elements.At(parent).firstChild = index;
    record.flagsAndLevel |= kXmlElementFirstChild;
  } else {
    m_elements.At(lastChild).nextSibling = index;
    record.previousSibling = lastChild;
  }
  lastChild = index;
}

void XmlParser::FinishChildList(int parent, int lastChild) {
  const int first = m_elements.At(parent).firstChild;
  // Makes the back link of the sibling list circular: with a single child, it points at itself.
  if (first != 0) m_elements.At(first).previousSibling = lastChild;
}

int XmlParser::FindOpenElement(std::u16string_view name) {
  // Built at the first mismatch from the elements open at that moment; after that, PushOpen and
  // PopOpen keep it in step.
  if (!m_openByNameBuilt) {
    for (std::size_t i = 0; i < m_open.size(); ++i)
      m_openByName[m_open[i].name].push_back(static_cast<int>(i));
    m_openByNameBuilt = true;
  }
  const auto found = m_openByName.find(name);
  // Popped names leave empty vectors behind, hence the empty check; -1 means that no open element
  // has this name.
  if (found == m_openByName.end() || found->second.empty()) return -1;
  return found->second.back();
}

void XmlParser::PushOpen(const OpenElement& open) {
  m_open.push_back(open);
  if (m_openByNameBuilt) m_openByName[open.name].push_back(static_cast<int>(m_open.size() - 1));
}

void XmlParser::PopOpen() {
  if (m_openByNameBuilt) m_openByName[m_open.back().name].pop_back();
  m_open.pop_back();
}

void XmlParser::Error(std::u16string message) {
  if (m_message.empty()) m_message = std::move(message);
  m_elements.At(0).flagsAndLevel |= kXmlDocumentIllFormed;
  if (!m_open.empty()) m_elements.At(m_open.back().index).flagsAndLevel |= kXmlElementErrorInside;
}

}  // namespace xml
