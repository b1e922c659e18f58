#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/EditBuffer.h"
#include "platform/graphics/DeviceContext.h"

namespace platform {

// A one-line text field. Characters come from WM_CHAR (so text from the input method
// arrives as typed), the caret blinks while it has the focus, the text scrolls sideways to
// keep the caret in view, and the mouse and keyboard select as on any desktop (drag,
// double click on a word, Shift with the arrows, Home and End, Ctrl+A) and Ctrl+X, Ctrl+C
// and Ctrl+V go through the desktop's clipboard, Ctrl+Z and Ctrl+Y undo and redo, and
// Ctrl+Backspace and Ctrl+Delete remove a word. Styles: ES_LEFT, ES_CENTER, ES_RIGHT,
// ES_READONLY, ES_NUMBER (digits only). Every change the user makes sends EN_UPDATE then
// EN_CHANGE to the parent; a character or paste that does not fit the limit sends
// EN_MAXTEXT (a paste keeps what fits). While the input method composes (WM_IME_COMPOSITION)
// its composition is drawn underlined in place of the selection, with the input method's
// cursor, and is no part of the text or its undo history until it arrives committed as
// WM_CHAR; the input method is told where the caret is, to put its candidate list beside it.
class Edit : public Control {
 public:
  static constexpr std::uint64_t kCaretTimer = 1;
  static constexpr std::uint32_t kCaretBlinkMs = 530;
  // The caret stops blinking (and the loop stops waking) after this many blinks without
  // input, and stays shown.
  static constexpr int kBlinksBeforeRest = 20;
  // While a drag selection holds the mouse beside the text, it scrolls a place this often.
  static constexpr std::uint64_t kDragScrollTimer = 2;
  static constexpr std::uint32_t kDragScrollMs = 50;
  static constexpr std::size_t kUndoDepth = 100;

  ~Edit() override { Destroy(); }

  // Replaces the text (cut to the limit), puts the caret at its end and sends EN_UPDATE and
  // EN_CHANGE.
  void SetText(std::u16string_view text) override;

  std::size_t SelectionStart() const { return m_buffer.SelectionStart(); }
  std::size_t SelectionEnd() const { return m_buffer.SelectionEnd(); }
  std::size_t CaretPosition() const { return m_buffer.Caret(); }
  void SetSel(std::size_t anchor, std::size_t caret);
  std::u16string SelectedText() const { return m_buffer.SelectedText(); }
  // Replaces the selection as typing would, the filter and the limit applied.
  void ReplaceSel(std::u16string_view text);

  void SetLimitText(std::size_t limit);  // 0: no limit
  std::size_t GetLimitText() const { return m_buffer.Limit(); }
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly);

  void Cut();
  void Copy() const;
  void Paste();
  void Clear();  // deletes the selection
  // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): runs of typing or deleting undo as one step.
  bool CanUndo() const { return !m_undo.empty(); }
  bool Undo();
  bool Redo();

  // The horizontal scroll of the text in pixels.
  int ScrollX() const { return m_scrollX; }
  bool IsCaretShown() const { return m_caretOn; }
  // The text area inside the frame and padding, in client coordinates.
  Rect TextArea() const;
  // The caret place nearest to a point of the client area.
  std::size_t PositionFromPoint(Point point);
  // What the input method is composing, not yet part of the text; empty when it is not.
  const std::u16string& Composition() const { return m_composition; }

 protected:
  // Whether a character may enter the text, typed or pasted. The default refuses all but
  // digits under ES_NUMBER; derived edits narrow it further.
  virtual bool AcceptsCharacter(char32_t character);
  // The colours to draw with. The default asks the parent with WM_CTLCOLOREDIT
  // (WM_CTLCOLORSTATIC when read-only or disabled); derived edits answer themselves.
  virtual ControlColors QueryColors();

  bool OnCreate() override;
  void OnPaint() override;
  void OnChar(char32_t character, std::uint32_t keyFlags) override;
  void OnKeyDown(std::uint32_t virtualKey, std::uint32_t keyFlags) override;
  void OnLButtonDown(Point point, std::uint32_t keyState) override;
  void OnLButtonDblClk(Point point, std::uint32_t keyState) override;
  void OnMouseMove(Point point, std::uint32_t keyState) override;
  void OnLButtonUp(Point point, std::uint32_t keyState) override;
  void OnMouseLeave() override;
  void OnSetFocus(WindowHandle previous) override;
  void OnKillFocus(WindowHandle next) override;
  void OnTimer(std::uint64_t id) override;
  void OnSize(std::uint32_t type, int width, int height) override;
  LParam OnMessage(std::uint32_t message, WParam wParam, LParam lParam) override;

 private:
  enum class EditKind { kTyping, kDeleting, kOther };
  struct Snapshot {
    std::u16string text;
    std::size_t anchor = 0, caret = 0;
  };
  // Applies a change the user makes, keeping what it replaces for Undo; consecutive typing
  // (or deleting) at the caret joins the previous step.
  bool EditAsUser(EditKind kind, const std::function<bool()>& change);
  void Restore(const Snapshot& snapshot);
  // One step of undo or redo: the newest snapshot of `from` is restored and what it replaces
  // goes onto `to`.
  bool TakeStep(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
  // Where Right (`forward`) or Left takes the caret: a word on with Ctrl, the edge of a
  // selection that collapses without Shift, one character otherwise.
  std::size_t SidewaysTarget(bool forward, bool control, bool shift) const;
  Snapshot Current() const;
  // Inserts text from the keyboard or the clipboard: filtered, limited, notified.
  void InsertFromUser(std::u16string_view text, EditKind kind = EditKind::kOther);
  // After the user changed the text: layout, scroll, redraw, notifications.
  void TextChanged();
  void SelectionChanged();
  const std::vector<int>& Offsets();
  // Where the text's left edge lies in the client area with the alignment and scroll.
  int TextLeft();
  void ScrollToCaret();
  void RestartBlink();
  void OnComposition(std::u16string_view text, std::size_t cursor);
  // The line as drawn: the composition, if any, in place of the selection.
  std::u16string ShownText() const;
  std::size_t ShownCaret() const;
  // Caret x per place of ShownText(), left edge of the text at 0.
  std::vector<int> ShownOffsets();
  // The text area's rows that the line of text, vertically centred, takes up.
  Rect LineBand(DeviceContext& dc) const;
  // Tells the input method where the caret is, so its candidate list sits beside it.
  void PlaceInputMethod();
  void StopBlink();

  EditBuffer m_buffer;
  bool m_readOnly = false;
  std::vector<int> m_offsets;  // caret x per position, left edge of the text at 0
  bool m_offsetsValid = false;
  int m_scrollX = 0;
  bool m_caretOn = false;
  int m_blinks = 0;
  bool m_selecting = false;
  int m_dragDirection = 0;  // -1 or 1 while a drag selection scrolls
  bool m_hovered = false;
  std::vector<Snapshot> m_undo, m_redo;
  EditKind m_lastKind = EditKind::kOther;
  std::size_t m_lastCaret = 0;  // where the last joined edit left the caret
  std::u16string m_composition;
  std::size_t m_compositionCursor = 0;  // UTF-16 units into m_composition
};

}  // namespace platform
