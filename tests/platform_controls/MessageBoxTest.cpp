/*
 * Tests the modal MessageBox against a visible, active owner. Either the answer seam returns
 * without showing anything, or a real box runs its own loop while keys pressed beforehand or
 * ScriptedUser steps act on it. The checks cover which button each key chooses, the owner being
 * disabled during the box and enabled and active after it, the box's placement and size, and
 * closing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScriptedUser.h"
#include "platform/InputFocus.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/PushButton.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"

namespace platform::test {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = &Display::Open(DisplayKind::kHeadless);
    ASSERT_TRUE(owner.Create(u"Profiles", Rect{300, 200, 1100, 800}, 0, 0, WS_VISIBLE));
    SetActiveWindow(owner.Handle());
    SetFocus(owner.Handle());
    // Lets the owner's activation and focus messages settle so that none of them reach the first
    // box.
    testsupport::PumpUntilIdle();
  }
  void TearDown() override {
    EXPECT_FALSE(watchdog.Fired()) << "a message box was never answered";
    owner.Destroy();
    Display::Close();
  }

  Display* display = nullptr;
  testsupport::RecordingWindow owner;
  testsupport::Watchdog watchdog{10000};
};

TEST_F(MessageBoxTest, TheSeamAnswersWithoutShowingAnything) {
  std::vector<MessageBoxRequest> asked;
  const MessageBoxAnswer previous = SetMessageBoxAnswer([&asked](const MessageBoxRequest& request) {
    asked.push_back(request);
    return IDNO;
  });
  EXPECT_EQ(MessageBox(owner.Handle(), u"Delete the profile?", u"Profiles", MB_YESNO), IDNO);
  SetMessageBoxAnswer(previous);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].owner, owner.Handle());
  EXPECT_EQ(asked[0].text, u"Delete the profile?");
  EXPECT_EQ(asked[0].caption, u"Profiles");
  EXPECT_EQ(asked[0].type, MB_YESNO);
  // No box window was created; only the two top-level windows that already existed remain.
  EXPECT_EQ(WindowTree::Instance().TopLevels().size(), 2u);  // the owner and the watchdog
}

TEST_F(MessageBoxTest, KeysChooseTheButtons) {
  const std::uint8_t enter = kUsageEnter, escape = kUsageEscape, tab = kUsageTab,
                     space = kUsageSpace;
  // Escape picks Cancel or No when the box has one, and OK otherwise; Tab moves focus to the next
  // button, wrapping from No back to Yes, and Enter or Space then presses the focused button;
  // MB_DEFBUTTON2 makes No the button Enter chooses.
  const struct {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> keys;
    int answer;
  } cases[] = {
      {"OK: Enter", MB_OK, {enter}, IDOK},
      {"OK: Escape", MB_OK, {escape}, IDOK},
      {"OK-Cancel: Enter", MB_OKCANCEL, {enter}, IDOK},
      {"OK-Cancel: Escape", MB_OKCANCEL, {escape}, IDCANCEL},
      {"OK-Cancel: Tab, Enter", MB_OKCANCEL, {tab, enter}, IDCANCEL},
      {"OK-Cancel: Tab, Space", MB_OKCANCEL, {tab, space}, IDCANCEL},
      {"Yes-No: Enter", MB_YESNO | MB_ICONQUESTION, {enter}, IDYES},
      {"Yes-No: Escape", MB_YESNO, {escape}, IDNO},
      {"Yes-No: Tab, Enter", MB_YESNO, {tab, enter}, IDNO},
      {"Yes-No: Tab wraps around", MB_YESNO, {tab, tab, enter}, IDYES},
      {"Yes-No, No the default: Enter", MB_YESNO | MB_DEFBUTTON2, {enter}, IDNO},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Typed ahead: routed when the box's loop fetches them, to the box's focused button.
    for (const std::uint8_t key : entry.keys) PressKey(key);
    EXPECT_EQ(MessageBox(owner.Handle(), u"Save the changes?", u"Profiles", entry.type),
              entry.answer);
    EXPECT_TRUE(owner.IsEnabled());
    // After each box the owner is enabled and active again, ready for the next case.
    EXPECT_EQ(ActiveWindow(), owner.Handle());
  }
}

TEST_F(MessageBoxTest, IsModalCentredOnItsOwnerAndTakesClicks) {
  const auto ownerClicks = [this] {
    return std::count_if(
        owner.received.begin(), owner.received.end(),
        [](const testsupport::Received& r) { return r.message == WM_LBUTTONDOWN; });
  };
  bool ownerDisabled = false;
  Rect box;
  std::ptrdiff_t clicksBefore = -1, clicksAfter = -1;
  ScriptedUser user({
      [&] {
        ownerDisabled = !owner.IsEnabled();
        box = WindowTree::Instance().Get(OpenDialog())->rect;
        clicksBefore = ownerClicks();
        ClickAt(owner.Handle(), Point{10, 10});  // goes nowhere while the box is open
      },
      [&] {
        clicksAfter = ownerClicks();
        Control* no = DialogControl(IDNO);
        ASSERT_NE(no, nullptr);
        ClickAt(no->Handle(), Point{10, 10});
      },
  });
  EXPECT_EQ(MessageBox(owner.Handle(), u"Replace the macro?", u"Macros", MB_YESNO), IDNO);
  EXPECT_TRUE(user.Finished());
  EXPECT_TRUE(ownerDisabled);
  // The owner's count of button-down messages is unchanged, so the click on it wasn't delivered
  // while the box was open.
  EXPECT_EQ(clicksAfter, clicksBefore);
  EXPECT_TRUE(owner.IsEnabled());
  // The owner rect spanning 300 to 1100 and 200 to 800 has its centre at (700, 500), and the box
  // is centred there too.
  EXPECT_EQ(box.left + box.Width() / 2, 700);
  EXPECT_EQ(box.top + box.Height() / 2, 500);
}

TEST_F(MessageBoxTest, LongTextGrowsTheBoxAndWithoutAnOwnerItSitsMidScreen) {
  Rect shortBox, longBox;
  const auto measure = [](Rect& into) {
    return [&into] {
      into = WindowTree::Instance().Get(OpenDialog())->rect;
      PressKey(kUsageEnter);
    };
  };
  ScriptedUser first({measure(shortBox)});
  // With no owner (0), the box is centred horizontally on the screen.
  MessageBox(0, u"Saved.", u"Profiles", MB_OK);
  ScriptedUser second({measure(longBox)});
  MessageBox(0,
             u"The profile could not be saved because the data folder is read-only. Check the "
             u"folder's permissions and try again; nothing was changed.\n\n配置文件无法保存。",
             u"Profiles", MB_OK | MB_ICONERROR);
  const Size screen = display->ScreenSize();
  EXPECT_EQ(shortBox.left + shortBox.Width() / 2, screen.width / 2);
  EXPECT_GT(longBox.Width(), shortBox.Width());
  // The long text wraps, so the box grows wider and more than 40 pixels taller but never wider
  // than 520.
  EXPECT_GT(longBox.Height(), shortBox.Height() + 40);
  EXPECT_LE(longBox.Width(), 520);
}

TEST_F(MessageBoxTest, ClosingTheBoxAnswersAsEscape) {
  // Closing the window gives the answer Escape would give, which is Cancel for an OK-Cancel box.
  ScriptedUser user({[] { PostToWindow(OpenDialog(), WM_CLOSE, 0, 0); }});
  EXPECT_EQ(MessageBox(owner.Handle(), u"Leave?", u"Profiles", MB_OKCANCEL), IDCANCEL);
}

}  // namespace
}  // namespace platform::test
