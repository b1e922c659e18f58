/*
 * Implements the text model behind the edit, with no window involved. Every position that comes in
 * passes through Clamp, so it stays within the text and never lands between the halves of a
 * surrogate pair. ReplaceSelection is the one path that changes the text: SetText and both
 * deletions go through it, so the limit and the truncation flag are applied in one place. Word
 * moves and word selection classify single UTF-16 units with IsWordUnit.
 */
#include "platform/controls/EditBuffer.h"

#include <algorithm>
#include <limits>

#include "platform/Text.h"

namespace platform {
namespace {

// Letters, digits and everything beyond ASCII (CJK runs, accented words) belong to words;
// spaces and ASCII punctuation separate them.
bool IsWordUnit(char16_t unit) {
  // Surrogate halves are above 0x80, so both halves of a pair always fall in the same class.
  // Ideographic space and no-break space still separate words.
  if (unit >= 0x80) return unit != 0x3000 && unit != 0x00A0;
  return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') ||
         (unit >= u'A' && unit <= u'Z') || unit == u'_';
}

}  // namespace

void EditBuffer::SetText(std::u16string_view text) {
  m_text.clear();
  m_caret = m_anchor = 0;
  ReplaceSelection(text);
}

std::u16string EditBuffer::SelectedText() const {
  return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

std::size_t EditBuffer::Clamp(std::size_t position) const {
  position = std::min(position, m_text.size());
  // In "a" followed by a pair (size 3), position 2 lies between the halves and becomes 1.
  if (position > 0 && position < m_text.size() && IsLowSurrogate(m_text[position]) &&
      IsHighSurrogate(m_text[position - 1]))
    --position;
  return position;
}

void EditBuffer::MoveCaret(std::size_t position, bool extend) {
  m_caret = Clamp(position);
  if (!extend) m_anchor = m_caret;
}

void EditBuffer::Select(std::size_t anchor, std::size_t caret) {
  m_anchor = Clamp(anchor);
  m_caret = Clamp(caret);
}

bool EditBuffer::ReplaceSelection(std::u16string_view text) {
  const std::size_t start = SelectionStart(), end = SelectionEnd();
  const std::size_t kept = m_text.size() - (end - start);
  // For limit 5 and "abcd" with "bc" selected, kept is 2 and room is 3.
  const std::size_t room = m_limit > kept ? m_limit - kept : 0;
  std::size_t take = std::min(text.size(), room);
  // A cut that would end on a high surrogate drops that unit too.
  if (take > 0 && take < text.size() && IsHighSurrogate(text[take - 1])) --take;
  m_truncated = take < text.size();
  // The flag is set even when nothing changes. With a selection and nothing to insert, the
  // selection is still deleted.
  if (take == 0 && start == end) return false;
  m_text.replace(start, end - start, text.substr(0, take));
  m_caret = m_anchor = start + take;
  return true;
}

bool EditBuffer::DeleteBackward() {
  if (!HasSelection()) {
    if (m_caret == 0) return false;
    // Selecting the character before the caret (both units of a pair) lets ReplaceSelection delete
    // it.
    m_anchor = Previous(m_caret);
  }
  return ReplaceSelection({});
}

bool EditBuffer::DeleteForward() {
  if (!HasSelection()) {
    if (m_caret >= m_text.size()) return false;
    m_anchor = Next(m_caret);
  }
  return ReplaceSelection({});
}

void EditBuffer::SetLimit(std::size_t limit) {
  m_limit = limit == 0 ? std::numeric_limits<std::size_t>::max() : limit;
}

std::size_t EditBuffer::Next(std::size_t position) const {
  if (position >= m_text.size()) return m_text.size();
  return position + DecodeUtf16Sequence(m_text, position).length;
}

std::size_t EditBuffer::Previous(std::size_t position) const {
  if (position == 0) return 0;
  position = std::min(position, m_text.size());
  if (position >= 2 && IsLowSurrogate(m_text[position - 1]) &&
      IsHighSurrogate(m_text[position - 2]))
    return position - 2;
  return position - 1;
}

std::size_t EditBuffer::WordStart(std::size_t position) const {
  position = Clamp(position);
  while (position > 0 && !IsWordUnit(m_text[position - 1])) --position;
  while (position > 0 && IsWordUnit(m_text[position - 1])) --position;
  return position;
}

std::size_t EditBuffer::WordEnd(std::size_t position) const {
  position = Clamp(position);
  while (position < m_text.size() && !IsWordUnit(m_text[position])) ++position;
  while (position < m_text.size() && IsWordUnit(m_text[position])) ++position;
  return position;
}

void EditBuffer::SelectWordAt(std::size_t position) {
  position = Clamp(position);
  // A position at the end backs up one place, so a click past the last character selects the last
  // word. An empty text gets an empty selection at 0.
  if (position == m_text.size() && position > 0) position = Previous(position);
  if (position >= m_text.size()) return Select(position, position);
  const bool word = IsWordUnit(m_text[position]);
  std::size_t start = position, end = position;
  while (start > 0 && IsWordUnit(m_text[start - 1]) == word) --start;
  while (end < m_text.size() && IsWordUnit(m_text[end]) == word) ++end;
  Select(start, end);
}

}  // namespace platform
