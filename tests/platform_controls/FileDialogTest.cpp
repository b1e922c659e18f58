/*
 * Exercises the file chooser three ways: through the listing and path helpers, through the
 * replaceable answer seam behind ShowFileDialog, and through PlainFileDialog driven by a
 * ScriptedUser whose steps act on the open dialog while its Run call blocks. Each test starts from
 * a temporary folder holding ini, macro and text files, two hidden entries and two visible
 * subfolders, with a visible owner window made active. SetUp swaps the message-box seam for a
 * recorder that keeps each question's text and replies with boxAnswer, and TearDown puts it back,
 * so tests can choose the reply and count the questions asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedUser.h"
#include "platform/InputFocus.h"
#include "platform/Text.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialog.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/PlainFileDialog.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace platform::test {
namespace {

// Turns entries into comparable strings and marks each folder with a trailing slash, so a folder
// named Profiles reads "Profiles/" and can't be taken for a file.
std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries)
    names.push_back(entry.folder ? entry.name + "/" : entry.name);
  return names;
}

// A folder of profiles, macros and other files, some hidden, and a subfolder with one more.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nested names create their subfolders, so b-folder and Profiles become visible folders, while
    // .hidden.ini and .cache are the hidden entries that the listings must leave out.
    for (const char* name : {"Game.ini", "ALPHA.INI", "Combo.macro", "notes.txt", ".hidden.ini",
                             "b-folder/Deep.ini", "Profiles/Night.ini", ".cache/x.ini"}) {
      folder.Write(name, "profile");
    }
    display = &Display::Open(DisplayKind::kHeadless);
    ASSERT_TRUE(owner.Create(u"Profiles", Rect{200, 100, 1000, 700}, 0, 0, WS_VISIBLE));
    SetActiveWindow(owner.Handle());
    // Keeps the previous answer so TearDown can restore it; the lambda reads boxAnswer when
    // called, so a test can change the reply before each question.
    previousAnswer = SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
      boxes.push_back(request.text);
      return boxAnswer;
    });
  }
  void TearDown() override {
    SetMessageBoxAnswer(previousAnswer);
    // Fails the test if the watchdog fired, meaning some dialog waited for input that no step
    // gave.
    EXPECT_FALSE(watchdog.Fired()) << "a dialog was never answered";
    owner.Destroy();
    Display::Close();
  }
  FileDialogRequest Request(bool save) const {
    FileDialogRequest request;
    request.owner = owner.Handle();
    request.save = save;
    // The second filter lists no extensions and shows every file; the save cases rely on the first
    // filter, "ini", being selected at the start and giving its extension to a name that has none.
    request.filters = {{u"Profiles (*.ini)", {"ini"}}, {u"All files", {}}};
    request.folder = folder.Path();
    return request;
  }
  // Runs the plain dialog with the user's steps (all of them, unless the dialog may end
  // before the last); its answer.
  std::optional<std::string> Run(const FileDialogRequest& request,
                                 std::vector<std::function<void()>> steps, bool allSteps = true) {
    // The user must exist before Run blocks, because its steps are what answer the dialog;
    // Finished is checked only when every step is expected to run, since an accepted dialog closes
    // early.
    ScriptedUser user(std::move(steps));
    PlainFileDialog dialog(request);
    const std::optional<std::string> chosen = dialog.Run();
    if (allSteps) {
      EXPECT_TRUE(user.Finished());
    }
    return chosen;
  }
  static void Type(const std::u16string& text) { Display::Current()->Input().Text(text); }
  static void FocusControl(std::uint32_t id) { SetFocus(DialogControl(id)->Handle()); }
  // A click, or two, on the list's row with this name.
  static void ClickRow(const std::string& name, int clicks) {
    // Rows are matched on their shown text, which for a folder has no slash, and each click lands
    // 40 pixels in from the row's left edge at its vertical middle; a name with no row fails the
    // test instead of clicking somewhere else.
    auto* list = DialogControlAs<ListBox>(PlainFileDialog::kListId);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
      if (list->GetText(i) != Utf8ToUtf16(name)) continue;
      const Rect row = list->GetItemRect(i);
      ClickAt(list->Handle(), Point{row.left + 40, (row.top + row.bottom) / 2}, clicks);
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
  static std::u16string TextOf(std::uint32_t id) { return DialogControlAs<Edit>(id)->Text(); }

  testsupport::TempFolder folder;
  Display* display = nullptr;
  testsupport::RecordingWindow owner;
  MessageBoxAnswer previousAnswer;
  std::vector<std::u16string> boxes;
  int boxAnswer = IDOK;
  testsupport::Watchdog watchdog{10000};
};

// With the ini filter only ALPHA.INI and Game.ini remain, so extensions match regardless of case;
// folders come first and sort without regard to case (b-folder before Profiles), and hidden
// entries never appear.
TEST_F(FileDialogTest, ListsFoldersFirstThenTheFilesTheFilterShows) {
  const struct {
    FileTypeFilter filter;
    std::vector<std::string> names;
  } cases[] = {
      {{u"Profiles", {"ini"}}, {"b-folder/", "Profiles/", "ALPHA.INI", "Game.ini"}},
      {{u"All", {}},
       {"b-folder/", "Profiles/", "ALPHA.INI", "Combo.macro", "Game.ini", "notes.txt"}},
  };
  for (const auto& entry : cases) {
    const FolderListing listing = ListFolder(folder.Path(), entry.filter);
    EXPECT_TRUE(listing.ok);
    EXPECT_EQ(Names(listing.entries), entry.names);
  }
  // A folder that doesn't exist gives ok false and a non-empty error, not an empty listing.
  const FolderListing missing = ListFolder(folder.Join("nothing here"), FileTypeFilter{});
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error, "");
  // ParentFolder ignores a trailing slash and stops at the root: "/home/player/" gives "/home",
  // and "/" stays "/".
  EXPECT_EQ(ParentFolder("/home/player/"), "/home");
  EXPECT_EQ(ParentFolder("/home"), "/");
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(JoinPath("/a", "b.ini"), "/a/b.ini");
  // A second part that is already absolute replaces the first instead of being appended to it.
  EXPECT_EQ(JoinPath("/a/", "/c/b.ini"), "/c/b.ini");
}

TEST_F(FileDialogTest, TheSeamAnswersAndSeesTheRequest) {
  std::vector<FileDialogRequest> asked;
  // The seam stands in for the whole dialog: what it returns is ShowFileDialog's result, and the
  // request it receives shows what the caller passed.
  const FileDialogAnswer previous = SetFileDialogAnswer([&asked](const FileDialogRequest& request) {
    asked.push_back(request);
    return std::optional<std::string>("/profiles/Night.ini");
  });
  FileDialogRequest request = Request(true);
  request.fileName = u"Night";
  EXPECT_EQ(ShowFileDialog(request), std::optional<std::string>("/profiles/Night.ini"));
  // This replacement records nothing, so asked ends up with one entry: the save request with its
  // suggested name.
  SetFileDialogAnswer([](const FileDialogRequest&) { return std::optional<std::string>(); });
  EXPECT_EQ(ShowFileDialog(Request(false)), std::nullopt);
  // Restoring the previous answer keeps later tests on the real dialog.
  SetFileDialogAnswer(previous);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].save);
  EXPECT_EQ(asked[0].fileName, u"Night");
  EXPECT_EQ(asked[0].filters.size(), 2u);
}

TEST_F(FileDialogTest, WithoutAPortalTheDialogOfOurOwnOpensAndEscapeCancels) {
  testsupport::ScopedEnvironment environment;
  // Points the session bus at a socket in the temp folder that was never created, so no desktop
  // portal can answer and ShowFileDialog falls back to PlainFileDialog; the scoped environment
  // undoes this when the test ends.
  environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.Join("no-bus"));
  bool ownerDisabled = false;
  bool ours = false;
  ScriptedUser user({[&] {
    // Read inside the step while the dialog is open: the owner is disabled during the dialog and
    // enabled again once Escape has ended it with no answer.
    ownerDisabled = !owner.IsEnabled();
    ours = dynamic_cast<PlainFileDialog*>(WindowFromHandle(OpenDialog())) != nullptr;
    PressKey(kUsageEscape);
  }});
  EXPECT_EQ(ShowFileDialog(Request(false)), std::nullopt);
  EXPECT_TRUE(ours);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsEnabled());
}

TEST_F(FileDialogTest, OpenByTypedNameByDoubleClickAndThroughFolders) {
  // A typed name and Enter.
  EXPECT_EQ(Run(Request(false), {[] {
                  FocusControl(PlainFileDialog::kNameId);
                  Type(u"Game.ini");
                  PressKey(kUsageEnter);
                }}),
            folder.Join("Game.ini"));
  // A click fills in the name; a double click on a folder opens it, on a file chooses it.
  std::u16string clickedName;
  // Three steps: a single click on ALPHA.INI only copies its name into the name box, a double
  // click on Profiles enters that folder, and a double click on Night.ini there chooses it, so the
  // answer is the path inside the subfolder.
  EXPECT_EQ(Run(Request(false), {[] { ClickRow("ALPHA.INI", 1); },
                                 [&] {
                                   clickedName = TextOf(PlainFileDialog::kNameId);
                                   ClickRow("Profiles", 2);
                                 },
                                 [] { ClickRow("Night.ini", 2); }}),
            folder.Join("Profiles/Night.ini"));
  EXPECT_EQ(clickedName, u"ALPHA.INI");
  // A typed folder path in the path box goes there; Backspace in the list goes back up.
  std::string deep, up;
  EXPECT_EQ(Run(Request(false), {[&] {
                                   auto* path = DialogControlAs<Edit>(PlainFileDialog::kPathId);
                                   SetFocus(path->Handle());
                                   // Setting a folder path in the path box and pressing Enter
                                   // moves the listing there, and the path box then shows that
                                   // folder, which the next step reads.
                                   path->SetText(Utf8ToUtf16(folder.Join("b-folder")));
                                   PressKey(kUsageEnter);
                                 },
                                 [&] {
                                   deep = Utf16ToUtf8(TextOf(PlainFileDialog::kPathId));
                                   FocusControl(PlainFileDialog::kListId);
                                   // With the list focused, Backspace goes to the parent, so the
                                   // path box shows the start folder again.
                                   PressKey(kUsageBackspace);
                                 },
                                 [&] {
                                   up = Utf16ToUtf8(TextOf(PlainFileDialog::kPathId));
                                   PressKey(kUsageEscape);
                                 }}),
            std::nullopt);
  EXPECT_EQ(deep, folder.Join("b-folder"));
  EXPECT_EQ(up, folder.Path());
  // Navigating and choosing asked no question.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileAndTheFilterChangesTheList) {
  std::vector<std::string> before, after;
  EXPECT_EQ(
      Run(Request(false),
          {[] {
             FocusControl(PlainFileDialog::kNameId);
             // Enter on a name that doesn't exist asks one question naming the file and leaves the
             // dialog open, so the next steps still find it.
             Type(u"Missing.ini");
             PressKey(kUsageEnter);
           },
           [&] {
             auto* dialog = dynamic_cast<PlainFileDialog*>(WindowFromHandle(OpenDialog()));
             before = Names(dialog->Entries());
             // Filter controls have consecutive ids starting at kFirstFilterId, and +1 is "All
             // files"; it takes the listing from 4 entries (two folders, ALPHA.INI and Game.ini)
             // to 6 by adding Combo.macro and notes.txt.
             ClickAt(DialogControl(PlainFileDialog::kFirstFilterId + 1)->Handle(), Point{10, 10});
           },
           [&] {
             auto* dialog = dynamic_cast<PlainFileDialog*>(WindowFromHandle(OpenDialog()));
             after = Names(dialog->Entries());
             PressKey(kUsageEscape);
           }}),
      std::nullopt);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u"Missing.ini"), std::u16string::npos);
  EXPECT_EQ(before.size(), 4u);
  EXPECT_EQ(after.size(), 6u);
}

TEST_F(FileDialogTest, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  // "Night" gets ".ini" from the selected filter, and "Night.cfg" keeps its own extension even
  // though no filter lists it; "Game" becomes Game.ini, which exists, so one replace question is
  // asked; "Profiles/Day" becomes a new Day.ini in the subfolder, so nothing is asked.
  const struct {
    const char* name;
    std::u16string typed;
    int answer;  // to the replace question
    std::optional<std::string> chosen;
    std::size_t questions;
  } cases[] = {
      {"a new name gets the extension", u"Night", IDYES, folder.Join("Night.ini"), 0},
      {"a name with an extension keeps it", u"Night.cfg", IDYES, folder.Join("Night.cfg"), 0},
      {"replacing is confirmed", u"Game", IDYES, folder.Join("Game.ini"), 1},
      {"replacing is declined", u"Game.ini", IDNO, std::nullopt, 1},
      {"into a subfolder", u"Profiles/Day", IDYES, folder.Join("Profiles/Day.ini"), 0},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // The recorded questions and the reply are reset for each case, because all cases share the
    // recorder lambda from SetUp.
    boxes.clear();
    boxAnswer = entry.answer;
    FileDialogRequest request = Request(true);
    request.fileName = entry.typed;
    // allSteps is false because when the first Enter is accepted the dialog closes and the second
    // step never runs.
    const std::optional<std::string> chosen =
        Run(request,
            {[] { PressKey(kUsageEnter); },
             [&] {
               // Still open after a declined question: the user gives up.
               if (dynamic_cast<PlainFileDialog*>(WindowFromHandle(OpenDialog())))
                 PressKey(kUsageEscape);
             }},
            false);
    EXPECT_EQ(chosen, entry.chosen);
    EXPECT_EQ(boxes.size(), entry.questions);
    if (!boxes.empty()) {
      // The only question these cases can raise is the replace question, so its text must contain
      // "already exists".
      EXPECT_NE(boxes[0].find(u"already exists"), std::u16string::npos);
    }
  }
}

}  // namespace
}  // namespace platform::test
