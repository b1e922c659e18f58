/*
 * Implements the one-line edit on top of EditBuffer, which holds the text, caret, selection and
 * limit, while this code turns keys, characters, mouse, clipboard and input-method messages into
 * buffer calls. Changes the user makes go through InsertFromUser and EditAsUser, which keep undo
 * and redo snapshots and end in TextChanged; moves that leave the text alone end in
 * SelectionChanged. Both rescroll, restart the caret blink, redraw and move the input-method area.
 * Caret x positions are cached in m_offsets until TextChanged marks them stale. A composition only
 * overlays what is drawn and is never written into the buffer.
 */
#include "platform/controls/Edit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/InputFocus.h"
#include "platform/MessageParams.h"
#include "platform/Text.h"
#include "platform/controls/ControlTheme.h"
#include "platform/display/Display.h"
#include "platform/display/PaintDC.h"
#include "platform/graphics/Bitmap.h"

namespace platform {
namespace {

// Pixels kept free above and below the text area, inside the client rectangle.
constexpr int kVerticalPadding = 3;
constexpr std::uint32_t kKeyA = 'A', kKeyC = 'C', kKeyV = 'V', kKeyX = 'X', kKeyY = 'Y',
                        kKeyZ = 'Z';

}  // namespace

// Loading the window text through the buffer applies the limit, and the cut text is written back
// so both agree. The caret then goes to 0 so the start of the text shows. No notifications are
// sent at creation.
bool Edit::OnCreate() {
  m_readOnly = (ControlStyle() & ES_READONLY) != 0;
  m_buffer.SetText(Text());
  MutableText() = m_buffer.Text();
  m_buffer.MoveCaret(0, false);
  SetCursor(Cursor::kIBeam);
  return true;
}

// A text set by code starts a fresh history, so Undo cannot step back to text from before it. The
// buffer is written directly, so read-only does not stop it.
void Edit::SetText(std::u16string_view text) {
  m_buffer.SetText(text);
  m_undo.clear();
  m_redo.clear();
  m_lastKind = EditKind::kOther;
  TextChanged();
}

Edit::Snapshot Edit::Current() const {
  return Snapshot{m_buffer.Text(), m_buffer.Anchor(), m_buffer.Caret()};
}

void Edit::Restore(const Snapshot& snapshot) {
  // Limit() already holds the largest size_t if 0 was set, and SetLimit passes that value through
  // unchanged.
  const std::size_t limit = m_buffer.Limit();
  // The snapshot held text that once fitted; a limit lowered since must not cut it.
  m_buffer.SetLimit(0);
  m_buffer.SetText(snapshot.text);
  m_buffer.SetLimit(limit);
  m_buffer.Select(snapshot.anchor, snapshot.caret);
  // Resetting the kind makes the next keystroke after an undo start its own step.
  m_lastKind = EditKind::kOther;
  TextChanged();
}

bool Edit::EditAsUser(EditKind kind, const std::function<bool()>& change) {
  if (m_readOnly) return false;
  Snapshot before = Current();
  // The first step always pushes, as the undo stack is empty. Replacing a selection or typing away
  // from where the last edit left the caret also starts a new step. So typing "a" then "b" at the
  // end of "" pushes one snapshot "", and one Undo removes both.
  const bool joins = kind != EditKind::kOther && kind == m_lastKind && !m_undo.empty() &&
                     !m_buffer.HasSelection() && m_buffer.Caret() == m_lastCaret;
  // A change that does nothing leaves the history, the joining state and the redo stack as they
  // were; the snapshot taken above is dropped.
  if (!change()) return false;
  if (!joins) {
    m_undo.push_back(std::move(before));
    // Past kUndoDepth (100) snapshots the oldest is dropped, so undo cannot go back beyond it.
    if (m_undo.size() > kUndoDepth) m_undo.erase(m_undo.begin());
  }
  m_redo.clear();
  m_lastKind = kind;
  m_lastCaret = m_buffer.Caret();
  TextChanged();
  return true;
}

bool Edit::TakeStep(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
  if (m_readOnly || from.empty()) return false;
  // What is on screen now is pushed first, so the opposite operation can bring it back.
  to.push_back(Current());
  // Moved out before pop_back, which destroys the element.
  const Snapshot taken = std::move(from.back());
  from.pop_back();
  Restore(taken);
  return true;
}

bool Edit::Undo() { return TakeStep(m_undo, m_redo); }

bool Edit::Redo() { return TakeStep(m_redo, m_undo); }

// The buffer clamps both ends. No undo step is recorded and no notification reaches the parent.
void Edit::SetSel(std::size_t anchor, std::size_t caret) {
  m_buffer.Select(anchor, caret);
  SelectionChanged();
}

// Goes through the typing path: ES_NUMBER filtering, the limit, EN_MAXTEXT and an undo step. A
// read-only edit ignores it.
void Edit::ReplaceSel(std::u16string_view text) { InsertFromUser(text); }

void Edit::SetLimitText(std::size_t limit) { m_buffer.SetLimit(limit); }

void Edit::SetReadOnly(bool readOnly) {
  if (m_readOnly == readOnly) return;
  m_readOnly = readOnly;
  Invalidate();
}

// Clear records the deletion as an undo step and notifies the parent.
void Edit::Cut() {
  if (m_readOnly || !m_buffer.HasSelection()) return;
  Copy();
  Clear();
}

void Edit::Copy() const {
  if (m_buffer.HasSelection()) SetClipboardText(m_buffer.SelectedText());
}

void Edit::Paste() {
  if (m_readOnly) return;
  // Checked before reading the clipboard, though InsertFromUser checks read-only too.
  std::u16string text = ClipboardText();
  // One line: what follows the first line break is not ours.
  const std::size_t lineBreak = text.find_first_of(u"\r\n");
  // For example "ab\r\ncd" becomes "ab". A text that starts with a line break becomes empty, and
  // InsertFromUser then still replaces the selection with nothing.
  if (lineBreak != std::u16string::npos) text.resize(lineBreak);
  InsertFromUser(text);
}

void Edit::Clear() {
  // EditAsUser would find nothing to change without a selection; returning here skips taking its
  // snapshot.
  if (!m_buffer.HasSelection()) return;
  EditAsUser(EditKind::kOther, [this] { return m_buffer.ReplaceSelection({}); });
}

bool Edit::AcceptsCharacter(char32_t character) {
  // Control characters (tab, line breaks) and DEL never enter the text. ES_NUMBER takes only ASCII
  // digits.
  if (character < 0x20 || character == 0x7F) return false;
  if ((ControlStyle() & ES_NUMBER) != 0) return character >= U'0' && character <= U'9';
  return true;
}

ControlColors Edit::QueryColors() {
  const bool dimmed = m_readOnly || !IsEnabled();
  // The text dims only when disabled, while the background also dims when read-only.
  ControlColors defaults{IsEnabled() ? theme::kText : theme::kTextDisabled,
                         dimmed ? theme::kSurfaceDisabled : theme::kSurface};
  return QueryParentColors(dimmed ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, defaults);
}

void Edit::InsertFromUser(std::u16string_view text, EditKind kind) {
  if (m_readOnly) return;
  std::u16string accepted;
  // A lone surrogate is kept as it came, like any other unit the user typed.
  for (std::size_t i = 0; i < text.size();) {
    const Utf16Sequence character = DecodeUtf16Sequence(text, i);
    i += character.length;
    if (AcceptsCharacter(character.codePoint)) AppendUtf16(accepted, character.codePoint);
  }
  // Returns only when filtering removed every character of a non-empty text, so "ab" under
  // ES_NUMBER leaves a selection in place. An empty text passes on and deletes the selection.
  if (accepted.empty() && !text.empty()) return;
  bool truncated = false;
  EditAsUser(kind, [&] {
    const bool changed = m_buffer.ReplaceSelection(accepted);
    // Read inside the change because WasTruncated reports only the last ReplaceSelection. With
    // limit 5, "abcd" and "xyz" pasted at the end, one unit fits, giving "abcdx", and the flag is
    // set.
    truncated = m_buffer.WasTruncated();
    return changed;
  });
  // Sent after EN_UPDATE and EN_CHANGE, or alone when nothing fitted and nothing was selected.
  if (truncated) NotifyParent(EN_MAXTEXT);
}

void Edit::TextChanged() {
  // The window text is updated before the parent is notified, so a parent reading it sees the new
  // text. The offsets go stale before ScrollToCaret reads them.
  MutableText() = m_buffer.Text();
  m_offsetsValid = false;
  ScrollToCaret();
  RestartBlink();
  Invalidate();
  PlaceInputMethod();
  NotifyParent(EN_UPDATE);
  NotifyParent(EN_CHANGE);
}

// The text did not change, so the cached offsets stay valid and the parent hears nothing.
void Edit::SelectionChanged() {
  ScrollToCaret();
  RestartBlink();
  Invalidate();
  PlaceInputMethod();
}

LParam Edit::OnMessage(std::uint32_t message, WParam wParam, LParam lParam) {
  if (message != WM_IME_COMPOSITION) return Control::OnMessage(message, wParam, lParam);
  // The lParam of WM_IME_COMPOSITION carries a pointer to a CompositionText.
  const auto* composition = reinterpret_cast<const CompositionText*>(lParam);
  OnComposition(composition->text, composition->cursor);
  return 0;
}

void Edit::OnComposition(std::u16string_view text, std::size_t cursor) {
  // A read-only edit would refuse what the input method commits, so it shows nothing of it.
  if (m_readOnly || (text.empty() && m_composition.empty())) return;
  m_composition = text;
  // The cursor is clamped so ShownCaret stays inside ShownText.
  m_compositionCursor = std::min(cursor, text.size());
  RestartBlink();
  Invalidate();
  PlaceInputMethod();
}

std::u16string Edit::ShownText() const {
  if (m_composition.empty()) return m_buffer.Text();
  const std::u16string& text = m_buffer.Text();
  // The composition replaces the selection: text "hello", selection 1..3 and composition "XY" show
  // as "hXYlo".
  return text.substr(0, m_buffer.SelectionStart()) + m_composition +
         text.substr(m_buffer.SelectionEnd());
}

std::size_t Edit::ShownCaret() const {
  return m_composition.empty() ? m_buffer.Caret() : m_buffer.SelectionStart() + m_compositionCursor;
}

std::vector<int> Edit::ShownOffsets() {
  if (m_composition.empty()) return Offsets();
  // Measured on each call with a 1x1 scratch bitmap, because the composition is not in the cache.
  Bitmap scratch(1, 1);
  DeviceContext dc(scratch);
  return dc.CaretOffsets(ShownText(), GetFont());
}

Rect Edit::LineBand(DeviceContext& dc) const {
  const Rect area = TextArea();
  // The height of "Ag" serves as the line height. In an area 24 pixels high with a 16-pixel line,
  // the band starts 4 pixels down.
  const int lineHeight = dc.MeasureText(u"Ag", GetFont()).height;
  const int lineTop = area.top + (area.Height() - lineHeight) / 2;
  return Rect{area.left, lineTop, area.right, lineTop + lineHeight};
}

void Edit::PlaceInputMethod() {
  // Without the focus the input method is not ours to place.
  if (!HasFocus()) return;
  Bitmap scratch(1, 1);
  DeviceContext dc(scratch);
  const Rect line = LineBand(dc);
  const int x = TextLeft() + ShownOffsets()[ShownCaret()];
  SetTextInputArea(Handle(), Rect{x, line.top, x + 1, line.bottom});
}

const std::vector<int>& Edit::Offsets() {
  // The vector is indexed by every caret position up to the text's length, and its last entry is
  // used as the text's width.
  if (!m_offsetsValid) {
    Bitmap scratch(1, 1);
    DeviceContext dc(scratch);
    m_offsets = dc.CaretOffsets(m_buffer.Text(), GetFont());
    m_offsetsValid = true;
  }
  return m_offsets;
}

Rect Edit::TextArea() const {
  const Rect all = ClientRect();
  // The max calls keep the rectangle from inverting when the client is narrower or shorter than
  // the padding.
  return Rect{all.left + theme::kTextPadding, all.top + kVerticalPadding,
              std::max(all.left + theme::kTextPadding, all.right - theme::kTextPadding),
              std::max(all.top + kVerticalPadding, all.bottom - kVerticalPadding)};
}

int Edit::TextLeft() {
  const Rect area = TextArea();
  const int width = Offsets().back();
  // Alignment applies only while the text fits. A wider text always starts at the left edge minus
  // the scroll. With both ES_CENTER and ES_RIGHT set, the switch falls to the left case.
  if (width < area.Width()) {
    switch (ControlStyle() & (ES_CENTER | ES_RIGHT)) {
      case ES_CENTER:
        // For example an area from 10, 100 wide, with text 40 wide gives 10 + 30 = 40.
        return area.left + (area.Width() - width) / 2;
      case ES_RIGHT:
        // One pixel is kept at the right so a caret after the last character is not clipped.
        return area.right - 1 - width;
      default:
        return area.left;
    }
  }
  return area.left - m_scrollX;
}

void Edit::ScrollToCaret() {
  const Rect area = TextArea();
  const std::vector<int>& offsets = Offsets();
  const int width = offsets.back();
  // One pixel is kept for the caret at the right edge, and the value never drops below 1. The
  // caret used here is the buffer's, not the composition's.
  const int visible = std::max(1, area.Width() - 1);
  if (width < visible) {
    m_scrollX = 0;
    return;
  }
  const int caretX = offsets[m_buffer.Caret()];
  // Jump a third of the width past the edge, so typing at an edge does not scroll on
  // every character.
  if (caretX < m_scrollX)
    m_scrollX = caretX - visible / 3;
  else if (caretX > m_scrollX + visible)
    m_scrollX = caretX - visible + visible / 3;
  // With visible 90 and width 300, a caret at 120 from scroll 0 gives 120 - 90 + 30 = 60. A caret
  // then at 50 gives 50 - 30 = 20. The result always stays within 0 to 210.
  m_scrollX = std::clamp(m_scrollX, 0, width - visible);
}

std::size_t Edit::PositionFromPoint(Point point) {
  const std::vector<int>& offsets = Offsets();
  const int x = point.x - TextLeft();
  std::size_t best = 0;
  // Stepping with Next never lands inside a surrogate pair. Strict < keeps the earlier place on a
  // tie: offsets 0, 8, 16 and x 12 give 1.
  for (std::size_t i = 0; i < offsets.size(); i = m_buffer.Next(i)) {
    if (std::abs(offsets[i] - x) < std::abs(offsets[best] - x)) best = i;
    // Next returns the text size once at the end, so without this break the loop would never
    // finish.
    if (i == offsets.size() - 1) break;
  }
  return best;
}

void Edit::OnPaint() {
  PaintDC dc(*this);
  const Rect all = ClientRect();
  const ControlColors colors = QueryColors();
  // The corners outside the rounded field show the window colour.
  dc.FillRect(all, theme::kWindow);
  const Rect field{all.left, all.top, all.right, all.bottom};
  theme::FillRoundRect(dc, field, theme::kRadius, colors.background);
  if (HasFocus())
    theme::FocusRing(dc, field, theme::kRadius);
  else
    theme::StrokeRoundRect(dc, field, theme::kRadius,
                           m_hovered && IsEnabled() ? theme::kBorderHover : theme::kBorder);

  const Rect area = TextArea();
  const Region windowClip = dc.ClipRegion();
  // The clip keeps scrolled text off the frame, and the saved region is put back at the end.
  dc.IntersectClipRect(area);
  const std::vector<int> offsets = ShownOffsets();
  const int left = TextLeft();
  const Rect line = LineBand(dc);
  const std::size_t start = m_buffer.SelectionStart();
  if (!m_composition.empty()) {
    // A composition gets a one-pixel underline across its width in place of any selection
    // highlight.
    dc.FillRect(Rect{left + offsets[start], line.bottom - 1,
                     left + offsets[start + m_composition.size()], line.bottom},
                colors.text);
  } else if (HasFocus() && m_buffer.HasSelection()) {
    // The selection is highlighted only while the edit has the focus.
    dc.FillRect(
        Rect{left + offsets[start], line.top, left + offsets[m_buffer.SelectionEnd()], line.bottom},
        theme::kTextSelection);
  }
  dc.DrawText(ShownText(), Rect{left, area.top, left + offsets.back() + 4, area.bottom}, GetFont(),
              colors.text, kTextVCenter | kTextSingleLine);
  // The caret is one pixel wide, drawn at the composition cursor while composing.
  if (HasFocus() && m_caretOn) {
    const int x = left + offsets[ShownCaret()];
    dc.FillRect(Rect{x, line.top, x + 1, line.bottom}, colors.text);
  }
  dc.SetClipRegion(windowClip);
}

void Edit::OnChar(char32_t character, std::uint32_t) {
  // Backspace is handled before the control-character filter below would drop it, and is recorded
  // as deleting so a run of Backspaces undoes as one step.
  if (character == VK_BACK) {
    EditAsUser(EditKind::kDeleting, [this] { return m_buffer.DeleteBackward(); });
    return;
  }
  if (character < 0x20) return;
  if (m_readOnly || !AcceptsCharacter(character)) return;
  std::u16string text;
  AppendUtf16(text, character);
  InsertFromUser(text, EditKind::kTyping);
}

// With a selection of 2..5 and no Shift, Left gives 2 and Right gives 5. With Ctrl the selection
// is ignored.
std::size_t Edit::SidewaysTarget(bool forward, bool control, bool shift) const {
  const std::size_t caret = m_buffer.Caret();
  if (control) return forward ? m_buffer.WordEnd(caret) : m_buffer.WordStart(caret);
  if (m_buffer.HasSelection() && !shift)
    return forward ? m_buffer.SelectionEnd() : m_buffer.SelectionStart();
  return forward ? m_buffer.Next(caret) : m_buffer.Previous(caret);
}

void Edit::OnKeyDown(std::uint32_t virtualKey, std::uint32_t) {
  const std::uint32_t modifiers = ModifierKeys();
  const bool shift = (modifiers & MK_SHIFT) != 0, control = (modifiers & MK_CONTROL) != 0;
  const std::size_t caret = m_buffer.Caret();
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
      // The cases that break below only move the caret and fall through to SelectionChanged. The
      // cases that return either did nothing or changed the text, which already redraws through
      // TextChanged.
      m_buffer.MoveCaret(SidewaysTarget(virtualKey == VK_RIGHT, control, shift), shift);
      break;
    case VK_HOME:
      m_buffer.MoveCaret(0, shift);
      break;
    case VK_END:
      m_buffer.MoveCaret(m_buffer.Text().size(), shift);
      break;
    case VK_DELETE:
      if (shift) {
        Cut();
      } else if (control && !m_buffer.HasSelection()) {
        // The word after the caret becomes the selection so Clear removes it as one undo step. At
        // the end of the text the selection stays empty and Clear does nothing.
        m_buffer.Select(caret, m_buffer.WordEnd(caret));
        Clear();
      } else {
        EditAsUser(EditKind::kDeleting, [this] { return m_buffer.DeleteForward(); });
      }
      return;
    case VK_BACK:
      // Plain Backspace arrives as a character; with Ctrl held none comes.
      if (control && !m_buffer.HasSelection()) {
        m_buffer.Select(m_buffer.WordStart(caret), caret);
        Clear();
      }
      return;
    case kKeyZ:
      if (control) shift ? Redo() : Undo();
      return;
    case kKeyY:
      if (control) Redo();
      return;
    case VK_INSERT:
      if (control)
        Copy();
      else if (shift)
        Paste();
      return;
    case kKeyA:
      if (!control) return;
      m_buffer.SelectAll();
      break;
    case kKeyC:
      if (control) Copy();
      return;
    case kKeyX:
      if (control) Cut();
      return;
    case kKeyV:
      if (control) Paste();
      return;
    default:
      return;
  }
  SelectionChanged();
}

void Edit::OnLButtonDown(Point point, std::uint32_t keyState) {
  // Focus is taken first, because RestartBlink and PlaceInputMethod in SelectionChanged act only
  // with the focus. Capture keeps moves outside the control arriving during the drag.
  SetFocus(Handle());
  m_buffer.MoveCaret(PositionFromPoint(point), (keyState & MK_SHIFT) != 0);
  m_selecting = true;
  SetCapture(Handle());
  SelectionChanged();
}

void Edit::OnLButtonDblClk(Point point, std::uint32_t) {
  SetFocus(Handle());
  // Selects the word or the run of separators under the pointer.
  m_buffer.SelectWordAt(PositionFromPoint(point));
  SelectionChanged();
}

void Edit::OnMouseMove(Point point, std::uint32_t) {
  const bool inside = ClientRect().Contains(point);
  if (inside != m_hovered) {
    m_hovered = inside;
    Invalidate();
  }
  if (!m_selecting) return;
  const Rect area = TextArea();
  // -1 left of the text area, 1 at or past its right edge, 0 inside. The timer is only touched
  // when this value changes, so further moves do not restart it.
  const int direction = point.x < area.left ? -1 : (point.x >= area.right ? 1 : 0);
  if (direction != m_dragDirection) {
    m_dragDirection = direction;
    if (direction != 0)
      StartTimer(Handle(), kDragScrollTimer, kDragScrollMs);
    else
      StopTimer(Handle(), kDragScrollTimer);
  }
  const std::size_t position = PositionFromPoint(point);
  // An unchanged caret needs no redraw.
  if (position == m_buffer.Caret()) return;
  m_buffer.MoveCaret(position, true);
  SelectionChanged();
}

void Edit::OnLButtonUp(Point, std::uint32_t) {
  if (!m_selecting) return;
  m_selecting = false;
  m_dragDirection = 0;
  StopTimer(Handle(), kDragScrollTimer);
  // Capture is released only if this control still holds it.
  if (CaptureWindow() == Handle()) ReleaseCapture();
}

void Edit::OnMouseLeave() {
  if (!m_hovered) return;
  m_hovered = false;
  Invalidate();
}

void Edit::OnSetFocus(WindowHandle) {
  // The blink starts at once with the caret shown, and the input method learns where the caret is.
  RestartBlink();
  Invalidate();
  PlaceInputMethod();
  NotifyParent(EN_SETFOCUS);
}

void Edit::OnKillFocus(WindowHandle) {
  StopBlink();
  // A drag cannot go on without the focus, so its timer stops as well.
  m_selecting = false;
  m_dragDirection = 0;
  StopTimer(Handle(), kDragScrollTimer);
  // The input method drops a composition when the focus leaves.
  m_composition.clear();
  Invalidate();
  NotifyParent(EN_KILLFOCUS);
}

void Edit::RestartBlink() {
  if (!HasFocus()) return;
  // Counting restarts, so the caret blinks again after any input.
  m_blinks = 0;
  m_caretOn = true;
  StartTimer(Handle(), kCaretTimer, kCaretBlinkMs);
}

void Edit::StopBlink() {
  StopTimer(Handle(), kCaretTimer);
  m_caretOn = false;
}

void Edit::OnTimer(std::uint64_t id) {
  if (id == kDragScrollTimer) {
    const std::size_t caret = m_buffer.Caret();
    // Each tick moves the caret one character toward the side the pointer is on, extending the
    // selection. SelectionChanged then scrolls to it.
    m_buffer.MoveCaret(m_dragDirection < 0 ? m_buffer.Previous(caret) : m_buffer.Next(caret), true);
    if (m_buffer.Caret() != caret) SelectionChanged();
    return;
  }
  if (id != kCaretTimer) return;
  m_caretOn = !m_caretOn;
  ++m_blinks;
  // Starting shown, the caret is shown again after every even toggle, so the timer stops with it
  // visible after kBlinksBeforeRest toggles.
  if (m_caretOn && m_blinks >= kBlinksBeforeRest) StopTimer(Handle(), kCaretTimer);
  const int x = TextLeft() + Offsets()[m_buffer.Caret()];
  const Rect area = TextArea();
  // Only a strip three pixels wide around the caret is redrawn.
  InvalidateRect(Rect{x - 1, area.top, x + 2, area.bottom});
}

void Edit::OnSize(std::uint32_t, int, int) {
  // A new width changes how much text is visible, so the scroll is worked out again.
  ScrollToCaret();
  Invalidate();
}

}  // namespace platform
