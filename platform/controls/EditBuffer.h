#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The text of a one-line edit with its caret, selection and length limit, apart from any
// window. Positions count UTF-16 units and never fall inside a surrogate pair. The
// selection runs between the anchor and the caret.
class EditBuffer {
 public:
  static constexpr std::size_t kDefaultLimit = 30000;

  const std::u16string& Text() const { return m_text; }
  // Replaces the whole text (cut to the limit); the caret goes to the end.
  void SetText(std::u16string_view text);

  std::size_t Caret() const { return m_caret; }
  std::size_t Anchor() const { return m_anchor; }
  std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
  bool HasSelection() const { return m_anchor != m_caret; }
  std::u16string SelectedText() const;

  // Moves the caret; `extend` keeps the anchor, growing or shrinking the selection.
  void MoveCaret(std::size_t position, bool extend);
  // Anchor at `anchor`, caret at `caret`, both clamped to the text.
  void Select(std::size_t anchor, std::size_t caret);
  void SelectAll() { Select(0, m_text.size()); }

  // Replaces the selection with as much of `text` as the limit leaves room for, never
  // splitting a surrogate pair, and puts the caret after it. False when nothing changed.
  bool ReplaceSelection(std::u16string_view text);
  // Deletes the selection, or else the character before (backwards) or after the caret.
  bool DeleteBackward();
  bool DeleteForward();
  // True when the last ReplaceSelection had to leave characters out.
  bool WasTruncated() const { return m_truncated; }

  std::size_t Limit() const { return m_limit; }
  // 0 sets the largest limit. A text already longer is kept as it is.
  void SetLimit(std::size_t limit);

  // The neighbouring caret places, stepping over surrogate pairs.
  std::size_t Next(std::size_t position) const;
  std::size_t Previous(std::size_t position) const;
  // The start of the word at or before, the end of the word at or after, a position; for
  // Ctrl+arrows and double clicks.
  std::size_t WordStart(std::size_t position) const;
  std::size_t WordEnd(std::size_t position) const;
  // Selects the word under a position, or the run of spaces and punctuation there.
  void SelectWordAt(std::size_t position);

 private:
  std::size_t Clamp(std::size_t position) const;

  std::u16string m_text;
  std::size_t m_caret = 0;
  std::size_t m_anchor = 0;
  std::size_t m_limit = kDefaultLimit;
  bool m_truncated = false;
};

}  // namespace platform
