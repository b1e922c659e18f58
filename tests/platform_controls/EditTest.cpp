/*
 * Drives the Edit control through the shared control fixture with real mouse, key, text and
 * input-method events. The tests check its text, caret, selection, limit, digit filter, clipboard
 * use, undo and redo, read-only behaviour, colours, scrolling, caret blinking and composition
 * drawing. EditTest creates the edit as a focused child of the fixture's top-level window and
 * clears the log, so the EN_ notifications the parent receives afterwards belong to each test.
 * CompositionTest adds composition input and snapshots of the whole field's pixels.
 */
#include "ControlTest.h"
#include "platform/Clock.h"
#include "platform/InputFocus.h"
#include "platform/controls/Edit.h"
#include "platform/display/HeadlessBackend.h"

namespace platform::test {
namespace {

constexpr std::uint32_t kId = 12;
constexpr Rect kPlace{20, 20, 220, 50};

class EditTest : public ControlTest {
 protected:
  // Focus is given before the log is cleared, so notices caused by creation and focus are not
  // counted.
  void Make(std::uint32_t style, std::u16string_view text = u"") {
    ASSERT_TRUE(edit.Create(Top(), kId, kPlace, WS_VISIBLE | style, text));
    SetFocus(edit.Handle());
    Settle();
    ClearLog();
  }
  // The edit is destroyed first, while the parent and the display still exist.
  void TearDown() override {
    edit.Destroy();
    ControlTest::TearDown();
  }
  std::vector<std::uint32_t> Notifications() const { return CommandCodes(edit); }

  Edit edit;
};

TEST_F(EditTest, TypedTextEntersAtTheCaretAndEachChangeIsNotified) {
  Make(ES_LEFT);
  // Ten changes in all, each notified as EN_UPDATE then EN_CHANGE: four letters, the "e", the four
  // characters of " 世界🎹" (the pair counts once), and one backspace.
  Type(u"Hllo");
  Key(kUsageHome);
  Key(kUsageRight);
  Type(u"e");
  Key(kUsageEnd);
  Type(u" 世界🎹");
  EXPECT_EQ(edit.Text(), u"Hello 世界🎹");
  EXPECT_EQ(edit.CaretPosition(), edit.Text().size());
  Key(kUsageBackspace);  // the whole key, both halves of the pair
  EXPECT_EQ(edit.Text(), u"Hello 世界");
  const std::vector<std::uint32_t> codes = Notifications();
  ASSERT_EQ(codes.size(), 2u * 10);
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    EXPECT_EQ(codes[i], EN_UPDATE);
    EXPECT_EQ(codes[i + 1], EN_CHANGE);
  }
}

TEST_F(EditTest, ShiftArrowsHomeEndAndCtrlASelect) {
  Make(ES_LEFT, u"one two");
  Key(kUsageEnd);
  // The anchor stays at 7 while the caret moves. Two steps select "wo", and Home then extends the
  // selection to the whole text.
  KeyWith(kUsageLeftShift, kUsageLeft);
  KeyWith(kUsageLeftShift, kUsageLeft);
  EXPECT_EQ(edit.SelectedText(), u"wo");
  KeyWith(kUsageLeftShift, kUsageHome);
  EXPECT_EQ(edit.SelectedText(), u"one two");
  Key(kUsageRight);  // collapses to the end of the selection
  EXPECT_EQ(edit.SelectedText(), u"");
  EXPECT_EQ(edit.CaretPosition(), 7u);
  KeyWith(kUsageLeftControl, kUsageA);
  Type(u"x");
  EXPECT_EQ(edit.Text(), u"x");
}

TEST_F(EditTest, TheMouseSelectsByDraggingAndAWordByDoubleClick) {
  Make(ES_LEFT, u"alpha beta gamma");
  const Rect area = edit.TextArea();
  // y is in top-level coordinates: the field's top, plus the text area's top within it, plus a few
  // pixels.
  const int y = kPlace.top + area.top + 5;
  Press(Point{kPlace.left + area.left, y});
  MoveTo(Point{kPlace.right + 40, y});  // past the end: everything
  Release(Point{kPlace.right + 40, y});
  EXPECT_EQ(edit.SelectedText(), u"alpha beta gamma");
  // The drag's capture is released with the button.
  EXPECT_EQ(CaptureWindow(), 0u);

  Key(kUsageHome);
  const std::size_t insideBeta = 7;
  const Point word{kPlace.left + area.left + 1, y};
  edit.SetSel(insideBeta, insideBeta);
  // Find the x of a place inside "beta" through the edit's own hit test.
  int x = word.x;
  while (edit.PositionFromPoint(Point{x - kPlace.left, y - kPlace.top}) < insideBeta) ++x;
  DoubleClick(Point{x, y});
  EXPECT_EQ(edit.SelectedText(), u"beta");
}

TEST_F(EditTest, TheLimitStopsTypingAndAPasteKeepsWhatFits) {
  Make(ES_LEFT);
  edit.SetLimitText(5);
  // Only five units fit, so "fg" is dropped.
  Type(u"abcdefg");
  EXPECT_EQ(edit.Text(), u"abcde");
  ClearLog();
  SetClipboardText(u"123456");
  // The caret goes from 5 to 3, then shift-left selects "c" (2..3). The paste replaces it with
  // just "1", leaves the caret at 3 and adds EN_MAXTEXT after the change.
  Key(kUsageLeft);
  Key(kUsageLeft);
  KeyWith(kUsageLeftShift, kUsageLeft);  // "c" selected: room for one
  KeyWith(kUsageLeftControl, kUsageV);
  EXPECT_EQ(edit.Text(), u"ab1de");
  EXPECT_EQ(edit.CaretPosition(), 3u);
  EXPECT_EQ(Notifications(), (std::vector<std::uint32_t>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
  // A pair never splits at the limit.
  edit.SetText(u"abcd");
  Key(kUsageEnd);
  Type(u"🎹");
  EXPECT_EQ(edit.Text(), u"abcd");
}

TEST_F(EditTest, DigitsOnlyRefusesOtherCharactersTypedOrPasted) {
  Make(ES_NUMBER);
  // The letter, the dot and the minus are each refused.
  Type(u"1a2.3-");
  EXPECT_EQ(edit.Text(), u"123");
  // The expected text keeps 4 and 5 from the paste, but not the space, the x, or the 6 after the
  // line break.
  SetClipboardText(u" 4x5\n6");
  KeyWith(kUsageLeftControl, kUsageV);
  EXPECT_EQ(edit.Text(), u"12345");
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
  Make(ES_LEFT, u"copy me");
  KeyWith(kUsageLeftControl, kUsageA);
  KeyWith(kUsageLeftControl, kUsageC);
  EXPECT_EQ(ClipboardText(), u"copy me");
  Key(kUsageHome);
  KeyWith(kUsageLeftShift, kUsageRight);
  KeyWith(kUsageLeftShift, kUsageRight);
  // Cut removes "co" and puts it on the clipboard in place of "copy me".
  KeyWith(kUsageLeftControl, kUsageX);
  EXPECT_EQ(edit.Text(), u"py me");
  EXPECT_EQ(ClipboardText(), u"co");
  Key(kUsageEnd);
  KeyWith(kUsageLeftControl, kUsageV);
  EXPECT_EQ(edit.Text(), u"py meco");
}

TEST_F(EditTest, UndoTakesBackARunOfTypingOrAPasteAsOneStep) {
  Make(ES_LEFT, u"start");
  Key(kUsageEnd);
  Type(u" one");
  SetClipboardText(u" two");
  KeyWith(kUsageLeftControl, kUsageV);
  // The two backspaces form one step, which the first undo restores.
  Key(kUsageBackspace);
  Key(kUsageBackspace);
  EXPECT_EQ(edit.Text(), u"start one t");
  KeyWith(kUsageLeftControl, kUsageZ);
  EXPECT_EQ(edit.Text(), u"start one two");
  KeyWith(kUsageLeftControl, kUsageZ);
  EXPECT_EQ(edit.Text(), u"start one");
  KeyWith(kUsageLeftControl, kUsageZ);
  EXPECT_EQ(edit.Text(), u"start");
  EXPECT_FALSE(edit.CanUndo());
  // Redo puts back the typed " one" and leaves the caret after it, at 9.
  KeyWith(kUsageLeftControl, kUsageY);
  EXPECT_EQ(edit.Text(), u"start one");
  EXPECT_EQ(edit.CaretPosition(), 9u);
  Type(u"!");  // a new change forgets what could be redone
  EXPECT_FALSE(edit.Redo());
  // Ctrl+Backspace deletes back to the space, taking "one!" as one word.
  KeyWith(kUsageLeftControl, kUsageBackspace);
  EXPECT_EQ(edit.Text(), u"start ");
}

TEST_F(EditTest, AReadOnlyEditSelectsAndCopiesButNeverChanges) {
  Make(ES_READONLY, u"fixed");
  SetClipboardText(u"new");
  Type(u"x");
  Key(kUsageBackspace);
  KeyWith(kUsageLeftControl, kUsageV);
  KeyWith(kUsageLeftControl, kUsageA);
  // Cut in a read-only edit leaves the clipboard as it was; only copy changes it.
  KeyWith(kUsageLeftControl, kUsageX);
  EXPECT_EQ(edit.Text(), u"fixed");
  EXPECT_EQ(ClipboardText(), u"new");
  KeyWith(kUsageLeftControl, kUsageC);
  EXPECT_EQ(ClipboardText(), u"fixed");
  EXPECT_TRUE(Notifications().empty());
}

// An edit of the kind the colour fields use: refuses some characters and answers its own
// colour query.
class FilteredEdit : public Edit {
 public:
  ~FilteredEdit() override { Destroy(); }

 protected:
  // Refuses '.' first and defers to the base filter for everything else, so typing "1.5" gives
  // "15".
  bool AcceptsCharacter(char32_t character) override {
    return character != U'.' && Edit::AcceptsCharacter(character);
  }
  // Answers the colour query itself. The test reads black at a point of the field clear of its
  // text.
  ControlColors QueryColors() override { return {Rgb(255, 255, 255), Rgb(0, 0, 0)}; }
};

TEST_F(EditTest, ADerivedEditFiltersCharactersAndChoosesItsColours) {
  FilteredEdit filtered;
  ASSERT_TRUE(filtered.Create(Top(), 3, Rect{20, 100, 220, 130}, WS_VISIBLE));
  SetFocus(filtered.Handle());
  Type(u"1.5");
  EXPECT_EQ(filtered.Text(), u"15");
  EXPECT_EQ(PixelAt(Point{200, 115}), Rgb(0, 0, 0));
}

TEST_F(EditTest, TheParentsColourAnswerPaintsTheField) {
  // The parent answers WM_CTLCOLOREDIT by filling the ControlColors whose address arrives in
  // wParam, and returns 1.
  parent.onMessage = [](std::uint32_t message, WParam wParam, LParam) -> LParam {
    if (message != WM_CTLCOLOREDIT) return 0;
    reinterpret_cast<ControlColors*>(wParam)->background = Rgb(250, 240, 10);
    return 1;
  };
  Make(ES_LEFT);
  EXPECT_EQ(PixelAt(Point{kPlace.right - 6, 35}), Rgb(250, 240, 10));
  // Cleared before tear-down, so the lambda answers no later messages.
  parent.onMessage = nullptr;
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
  Make(ES_LEFT);
  Type(u"a rather long line of text that cannot fit in two hundred pixels");
  // Typing past the field's width scrolls it, and Home scrolls back to 0.
  EXPECT_GT(edit.ScrollX(), 0);
  Key(kUsageHome);
  EXPECT_EQ(edit.ScrollX(), 0);
}

TEST_F(EditTest, TheCaretBlinksWithTheFocusAndThenRests) {
  ManualClock clock;
  Make(ES_LEFT);
  EXPECT_TRUE(edit.IsCaretShown());
  // After one blink interval the caret is hidden.
  clock.Advance(Edit::kCaretBlinkMs);
  Settle();
  EXPECT_FALSE(edit.IsCaretShown());
  // The first interval has already passed, so the loop starts at 1 and kBlinksBeforeRest intervals
  // pass in all.
  for (int blink = 1; blink < Edit::kBlinksBeforeRest; ++blink) {
    clock.Advance(Edit::kCaretBlinkMs);
    Settle();
  }
  // Shown for good, and no timer wakes the loop any more.
  EXPECT_TRUE(edit.IsCaretShown());
  // StopTimer returning false means no caret timer was running.
  EXPECT_FALSE(StopTimer(edit.Handle(), Edit::kCaretTimer));
  Type(u"a");  // input starts it again
  EXPECT_TRUE(StopTimer(edit.Handle(), Edit::kCaretTimer));
  Type(u"b");
  // Moving the focus to the top-level window hides the caret and leaves no caret timer.
  SetFocus(Top());
  EXPECT_FALSE(edit.IsCaretShown());
  EXPECT_FALSE(StopTimer(edit.Handle(), Edit::kCaretTimer));
}

// The input method's composition through the display's router, as SDL reports it.
class CompositionTest : public EditTest {
 protected:
  // Sends composition text and its cursor through the display's input router, then settles.
  void Compose(std::u16string_view text, std::size_t cursor) {
    Screen().Input().Composition(text, cursor);
    Settle();
  }
  // The edit's pixels, row by row, as they are on the screen now.
  std::vector<ColorRef> Picture() {
    // PixelAt is called only to settle and paint. The pixels are then read straight from the
    // framebuffer.
    PixelAt(kPlace.TopLeft());
    const Bitmap& frame = *Screen().Framebuffer(Top());
    frame.Flush();
    std::vector<ColorRef> pixels;
    // Row-major over kPlace, so index i is row i / width and column i % width of the field.
    for (int y = kPlace.top; y < kPlace.bottom; ++y)
      for (int x = kPlace.left; x < kPlace.right; ++x)
        pixels.push_back(ColorOfPixel(frame.PixelAt(x, y)));
    return pixels;
  }
  Rect InputMethodArea() {
    // The rectangle the display reports for the input method, compared below with the caret's
    // place and the composition cursor's place.
    return static_cast<const HeadlessBackend&>(Screen().Backend()).TextInputArea();
  }

  ManualClock clock;  // the caret stays as it is between pictures
};

TEST_F(CompositionTest, TheCompositionIsDrawnUnderlinedAtTheCaretAndOnlyTheCommitChangesTheText) {
  Make(ES_LEFT, u"ab");
  Key(kUsageHome);
  Key(kUsageRight);
  ClearLog();
  const Rect caretBefore = InputMethodArea();
  // With no composition, the area is the 1-pixel-wide caret.
  EXPECT_EQ(caretBefore.Width(), 1);

  Compose(u"中文", 0);
  EXPECT_EQ(edit.Composition(), u"中文");
  EXPECT_EQ(InputMethodArea(), caretBefore);  // its cursor at its start: the caret's place
  Compose(u"中文", 2);
  const Rect caretAfter = InputMethodArea();
  // With the cursor after both characters, the area has moved more than 10 pixels to the right.
  EXPECT_GT(caretAfter.left, caretBefore.left + 10);
  const std::vector<ColorRef> composing = Picture();
  EXPECT_EQ(edit.Text(), u"ab");
  EXPECT_EQ(edit.CaretPosition(), 1u);
  // Composing alone changes nothing: no text, no undo step and no notification.
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_TRUE(Notifications().empty());

  // The input method ends the composition and commits it as typed text.
  Compose(u"", 0);
  Type(u"中文");
  EXPECT_EQ(edit.Composition(), u"");
  EXPECT_EQ(edit.Text(), u"a中文b");
  EXPECT_EQ(InputMethodArea(), caretAfter);
  // Drawn in place, the committed text differs from the composition only by its underline:
  // one row, under the composition and nowhere else.
  const std::vector<ColorRef> committed = Picture();
  const int width = kPlace.Width();
  int row = -1, first = width, last = -1;
  // Collects every pixel that differs between the two pictures. All must lie in one row, from the
  // caret's place before the composition to just left of its place after it.
  for (std::size_t i = 0; i < committed.size(); ++i) {
    if (committed[i] == composing[i]) continue;
    const int y = static_cast<int>(i) / width, x = static_cast<int>(i) % width;
    if (row < 0) row = y;
    EXPECT_EQ(y, row) << "x " << x;
    first = std::min(first, x);
    last = std::max(last, x);
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(kPlace.left + first, caretBefore.left);
  EXPECT_EQ(kPlace.left + last + 1, caretAfter.left);

  // The committed text is one undo step.
  EXPECT_TRUE(edit.Undo());
  EXPECT_EQ(edit.Text(), u"ab");
}

TEST_F(CompositionTest, ACompositionReplacesTheSelectionOnlyWhenCommittedAndLeavesWithTheFocus) {
  Make(ES_LEFT, u"one two");
  KeyWith(kUsageLeftControl, kUsageA);
  // While composing, the selection stays as it was.
  Compose(u"三", 1);
  EXPECT_EQ(edit.SelectedText(), u"one two");
  Compose(u"", 0);
  Type(u"三");
  EXPECT_EQ(edit.Text(), u"三");

  Compose(u"四", 1);
  // Losing focus drops the composition without committing it.
  SetFocus(Top());
  Settle();
  EXPECT_EQ(edit.Composition(), u"");
  EXPECT_EQ(edit.Text(), u"三");
}

TEST_F(CompositionTest, AReadOnlyEditShowsNoComposition) {
  Make(ES_READONLY, u"fixed");
  Compose(u"中", 1);
  // A read-only edit takes no composition at all.
  EXPECT_EQ(edit.Composition(), u"");
}

}  // namespace
}  // namespace platform::test
