/*
 * Runs the file chooser portal client against a mock portal on a private session bus and checks
 * what it asks and what it returns. Each test starts the mock with JSON parameters that decide its
 * answer, then calls AskFileChooserPortal. Afterwards it reads back, through the mock's own Calls
 * and Closed methods, the JSON record of requests and the request paths that were closed. SetUp
 * skips every test when the mock tools are missing, and otherwise requires the private bus to have
 * come up.
 */
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <string>

#include "SessionBusFixture.h"
#include "platform/Window.h"
#include "platform/desktop/FileChooserPortal.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindow.h"

namespace platform {
namespace {

constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kMockPath[] = "/org/tolvane/PV37/PortalMock";
constexpr char kMockInterface[] = "org.tolvane.PV37.PortalMock";

// The second filter has an empty extension list, which the request turns into a "*" pattern. The
// folder is a UTF-8 string, while the title and filter names are UTF-16.
FileChooserRequest OpenProfile() {
  FileChooserRequest request;
  request.title = u"Import profile";
  request.filters = {{u"Profiles (*.ini)", {"ini"}}, {u"All files", {}}};
  request.folder = "/home/player/Profiles";
  return request;
}

class FileChooserPortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!foreground_test::MockedBusAvailable())
      GTEST_SKIP() << "dbus-daemon or python3-dbusmock is not installed";
    // An empty Failure string means the private bus started.
    ASSERT_EQ(bus.Failure(), "");
  }
  void StartPortal(const std::string& parameters) {
    ASSERT_TRUE(bus.StartMock("file_chooser_portal.py", kPortal, parameters));
  }
  // What the portal was asked, as the mock's JSON.
  std::string Calls() {
    // Starting reply at null lets the single sd_bus_message_unref below serve both the success
    // path and the failure path.
    sd_bus_message* reply = nullptr;
    std::string calls;
    if (sd_bus_call_method(bus.Bus(), kPortal, kMockPath, kMockInterface, "Calls", nullptr, &reply,
                           "") >= 0) {
      const char* text = nullptr;
      // text points into reply, so it is copied into calls before reply is released.
      if (sd_bus_message_read(reply, "s", &text) >= 0 && text != nullptr) calls = text;
    }
    sd_bus_message_unref(reply);
    return calls;
  }
  int ClosedRequests() {
    sd_bus_message* reply = nullptr;
    // -1 marks a failed call. A successful call counts each string in the returned array, so 0
    // means the mock answered but closed nothing.
    int count = -1;
    if (sd_bus_call_method(bus.Bus(), kPortal, kMockPath, kMockInterface, "Closed", nullptr, &reply,
                           "") >= 0) {
      count = 0;
      sd_bus_message_enter_container(reply, 'a', "s");
      const char* path = nullptr;
      while (sd_bus_message_read(reply, "s", &path) > 0) ++count;
    }
    sd_bus_message_unref(reply);
    return count;
  }

  foreground_test::PrivateSessionBus bus;
  testsupport::Watchdog watchdog{20000};
};

TEST_F(FileChooserPortalTest, OpenAsksWithFiltersAndFolderAndGivesTheChosenPath) {
  StartPortal(R"({"uri": "file:///home/player/My%20Profiles/Game%20%E4%B8%80.ini"})");
  EXPECT_TRUE(FileChooserPortalAvailable());
  // The wait runs the program's loop: what was posted before is handled meanwhile.
  testsupport::RecordingWindow window;
  ASSERT_TRUE(window.CreateUntitled());
  // One user message is queued before the call, and the check after the call expects exactly one
  // recorded.
  PostToWindow(window.Handle(), WM_USER + 7, 1, 2);
  const FileChooserResult result = AskFileChooserPortal(OpenProfile());
  EXPECT_EQ(result.outcome, FileChooserOutcome::kChosen) << result.message;
  EXPECT_EQ(result.path, "/home/player/My Profiles/Game 一.ini");
  EXPECT_EQ(window.UserMessages().size(), 1u);
  const std::string calls = Calls();
  // Each fragment must appear in the mock's JSON: the extension becomes a case-free glob, the
  // first filter is also sent as current_filter, and the request is modal.
  for (
      const char* expected :
      {R"("method": "OpenFile")", R"("title": "Import profile")", R"("modal": true)",
       R"j("filters": [["Profiles (*.ini)", [[0, "*.[iI][nN][iI]"]]], ["All files", [[0, "*"]]]])j",
       R"j("current_filter": ["Profiles (*.ini)", [[0, "*.[iI][nN][iI]"]]])j",
       R"("current_folder": "/home/player/Profiles")"}) {
    EXPECT_NE(calls.find(expected), std::string::npos) << expected << "\nin " << calls;
  }
  // An open request proposes no file name.
  EXPECT_EQ(calls.find("current_name"), std::string::npos);
}

TEST_F(FileChooserPortalTest, SaveProposesTheName) {
  StartPortal(R"({"uri": "file:///home/player/Profiles/Night.ini"})");
  FileChooserRequest request = OpenProfile();
  // save switches the method to SaveFile, and fileName is sent as current_name.
  request.save = true;
  request.title = u"Export profile";
  request.fileName = u"Night.ini";
  const FileChooserResult result = AskFileChooserPortal(request);
  EXPECT_EQ(result.outcome, FileChooserOutcome::kChosen) << result.message;
  EXPECT_EQ(result.path, "/home/player/Profiles/Night.ini");
  const std::string calls = Calls();
  EXPECT_NE(calls.find(R"("method": "SaveFile")"), std::string::npos) << calls;
  EXPECT_NE(calls.find(R"("current_name": "Night.ini")"), std::string::npos) << calls;
}

TEST_F(FileChooserPortalTest, CancelRefusalAndForeignAnswersAreTold) {
  // A refusal maps to kUnavailable while a cancel maps to kCancelled, and every case leaves the
  // path empty.
  const struct {
    const char* parameters;
    FileChooserOutcome outcome;
  } cases[] = {
      {R"({"answer": "cancel"})", FileChooserOutcome::kCancelled},
      {R"({"answer": "refuse"})", FileChooserOutcome::kUnavailable},
      // A file on another machine is not a path this program can open.
      {R"({"uri": "sftp://server/profile.ini"})", FileChooserOutcome::kCancelled},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.parameters);
    // The mock is restarted for each case, so each case's parameters apply to its request alone.
    bus.StopMocks();
    StartPortal(entry.parameters);
    const FileChooserResult result = AskFileChooserPortal(OpenProfile());
    EXPECT_EQ(result.outcome, entry.outcome) << result.message;
    EXPECT_EQ(result.path, "");
  }
}

TEST_F(FileChooserPortalTest, WithoutAPortalItIsUnavailable) {
  // No mock is started here, so nothing answers on the private bus, and the result must still
  // carry a non-empty message.
  EXPECT_FALSE(FileChooserPortalAvailable());
  const FileChooserResult result = AskFileChooserPortal(OpenProfile());
  EXPECT_EQ(result.outcome, FileChooserOutcome::kUnavailable);
  EXPECT_NE(result.message, "");
}

// Ends whatever loop runs a moment after it is made, as a program that quits does.
class Quitter final : public Window {
 public:
  Quitter() {
    Create(u"", Rect{});
    // Timer 1 is started on the new window with the value 100.
    StartTimer(Handle(), 1, 100);
  }
  ~Quitter() override { Destroy(); }
  void OnTimer(std::uint64_t) override {
    // The timer is stopped first, so the quit is posted only once.
    StopTimer(Handle(), 1);
    QuitMessageLoop(0);
  }
};

TEST_F(FileChooserPortalTest, AQuitWhileTheUserChoosesClosesTheChooser) {
  // The mock never answers, so only the Quitter's quit can end the wait. The client must report
  // kCancelled and close its one portal request.
  StartPortal(R"({"answer": "never"})");
  Quitter quitter;
  const FileChooserResult result = AskFileChooserPortal(OpenProfile());
  EXPECT_EQ(result.outcome, FileChooserOutcome::kCancelled);
  EXPECT_EQ(ClosedRequests(), 1);
  // The quit is still there for the program's own loop.
  Message message{};
  EXPECT_FALSE(NextMessage(message));
}

}  // namespace
}  // namespace platform
