// KWin's scripting interface and our GNOME Shell extension, played by python3-dbusmock on a
// session bus of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "FakeProc.h"
#include "SessionBusFixture.h"
#include "platform/RuntimeFolder.h"
#include "platform/Text.h"
#include "platform/foreground/GnomeShellForegroundSource.h"
#include "platform/foreground/KWinForegroundSource.h"
#include "platform/foreground/OpenForegroundSource.h"
#include "tests/support/TempFolder.h"

using namespace std::string_literals;

namespace {

// This path and interface serve both the GNOME mock's SetFocus and the Activated method that the
// KWin script calls.
constexpr const char* kForegroundPath = "/org/tolvane/PV37/Foreground";
constexpr const char* kForegroundInterface = "org.tolvane.PV37.Foreground";

// What the desktop reports of the window that takes the focus, and the name the source gives.
struct FocusReport {
  // 0 stands for a report without a process id; the name then comes from appId or windowClass.
  int pid;
  const char* windowClass;
  const char* appId;
  const char* expected;
};

// Marks the call answered whatever the reply holds, error replies included; returning 0 lets
// sd-bus go on.
int MarkAnswered(sd_bus_message*, void* answered, sd_bus_error*) {
  *static_cast<bool*>(answered) = true;
  return 0;
}

class DesktopBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!foreground_test::MockedBusAvailable()) {
      GTEST_SKIP()
          << "dbus-daemon or python3-dbusmock is not installed (scripts/deps.sh installs them)";
    }
    // The runtime folder is a temporary one, so the KWin script file the source writes there can
    // be checked and leaves nothing behind.
    m_environment.Set("XDG_RUNTIME_DIR", m_runtime.Path());
    m_environment.Set("XDG_DATA_HOME", m_data.Path());
    m_environment.Set("XDG_DATA_DIRS", m_data.Path());
    // Only the desktop on the mocked bus is there to be found.
    for (const char* name : {"SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE", "DISPLAY"}) {
      m_environment.Set(name, std::nullopt);
    }
    // This path has no socket behind it, so no Wayland compositor can be found.
    m_environment.Set("WAYLAND_DISPLAY", m_runtime.Path() + "/no-compositor");
    m_bus = std::make_unique<foreground_test::PrivateSessionBus>();
    ASSERT_EQ(m_bus->Failure(), "");
    // The "s" suffix keeps the NUL in the command line. Pid 902's first argument is a Windows
    // path, from which the source names FOO.EXE.
    m_proc.AddProcess(901, "/usr/bin/konsole", "konsole\0"s);
    m_proc.AddProcess(902, "/opt/proton/files/bin/wine64-preloader", "Z:\\Games\\FOO.EXE\0"s);
    std::filesystem::create_directory(m_data.Path() + "/applications");
    // This desktop file maps the app id org.example.Editor to the program example-editor.
    std::ofstream(m_data.Path() + "/applications/org.example.Editor.desktop")
        << "[Desktop Entry]\nExec=/usr/bin/example-editor %U\n";
  }

  static std::string NameOf(const std::optional<platform::ForegroundProgram>& program) {
    return program ? platform::Utf16ToUtf8(program->matchName) : "(nothing)";
  }

  // Ends the desktop's mock and starts it again under a new connection, as a desktop that
  // restarts in place does; `source` has forgotten the old desktop's answer.
  void RestartMock(platform::ForegroundSource& source, const char* templateFile,
                   const char* busName) {
    // Stopping the mock must drop what the source believed, and the check runs before any new
    // report.
    m_bus->StopMocks();
    ASSERT_TRUE(m_bus->StartMock(templateFile, busName));
    EXPECT_EQ(NameOf(source.Current()), "(nothing)") << "the old desktop's answer is gone";
  }

  // Lets `source` read its connection until the test's own `call` is answered, checking that
  // the source keeps naming `expected` all the while; releases the call.
  void ReadUntilAnswered(platform::ForegroundSource& source, sd_bus_slot* call,
                         const bool& answered, const std::string& expected) {
    // Each round checks the name, drains the test's own connection, and waits up to 100 ms
    // (sd_bus_wait takes microseconds), about 20 seconds in all. Calling Current is what lets the
    // source read its connection.
    for (int round = 0; !answered && round < 200; ++round) {
      EXPECT_EQ(NameOf(source.Current()), expected);
      while (sd_bus_process(m_bus->Bus(), nullptr) > 0) {
      }
      if (!answered) sd_bus_wait(m_bus->Bus(), 100'000);
    }
    // Releasing the slot drops the pending call if it was never answered.
    sd_bus_slot_unref(call);
    EXPECT_TRUE(answered);
    EXPECT_EQ(NameOf(source.Current()), expected);
  }

  testsupport::ScopedEnvironment m_environment;
  testsupport::TempFolder m_runtime;
  testsupport::TempFolder m_data;
  foreground_test::FakeProc m_proc;
  std::unique_ptr<foreground_test::PrivateSessionBus> m_bus;
};

class KWinDesktop : public DesktopBus {
 protected:
  bool Activate(int pid, const char* windowClass, const char* desktopFile) {
    return m_bus->Call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "Activate", "iss",
                       pid, windowClass, desktopFile);
  }
  // sd-bus reads a "b" reply into an int; a failed call leaves loaded at 0.
  bool ScriptLoaded(const char* plugin) {
    int loaded = 0;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(m_bus->Bus(), "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting",
                           "isScriptLoaded", nullptr, &reply, "s", plugin) >= 0) {
      sd_bus_message_read(reply, "b", &loaded);
    }
    sd_bus_message_unref(reply);
    return loaded;
  }
};

TEST_F(KWinDesktop, ScriptReportsEachActivationOnPlasma5And6) {
  // The mock takes the Plasma version as a JSON parameter; both versions must load the same script
  // name.
  for (const char* plasma : {"6", "5"}) {
    SCOPED_TRACE(std::string("Plasma ") + plasma);
    ASSERT_TRUE(m_bus->StartMock("kwin_mock.py", "org.kde.KWin",
                                 std::string(R"({"plasma": )") + plasma + "}"));
    // The client name "service" becomes part of the script's plugin name,
    // tolvane-pv37-foreground-service.
    auto source =
        platform::OpenForegroundSource({.clientName = "service", .procRoot = m_proc.Root()});
    ASSERT_EQ(source->Name(), "kwin");
    EXPECT_FALSE(ScriptLoaded("tolvane-pv37-foreground-service")) << "nothing loaded before Follow";
    // This activation comes before Follow, so the name must come from the first report that Follow
    // waits for.
    ASSERT_TRUE(Activate(902, "steam_app_1", ""));
    source->Follow(true);
    EXPECT_TRUE(ScriptLoaded("tolvane-pv37-foreground-service"));
    EXPECT_EQ(NameOf(source->Current()), "FOO.EXE") << "the script's first report is awaited";

    const FocusReport activations[] = {{901, "konsole", "org.kde.konsole", "konsole"},
                                       {0, "editor", "org.example.Editor", "example-editor"},
                                       {0, "", "", "(nothing)"}};
    for (const FocusReport& a : activations) {
      ASSERT_TRUE(Activate(a.pid, a.windowClass, a.appId));
      EXPECT_EQ(NameOf(source->Current()), a.expected);
    }

    // Stopping following must unload the script and delete its file from the runtime folder.
    source->Follow(false);
    EXPECT_FALSE(ScriptLoaded("tolvane-pv37-foreground-service"));
    EXPECT_FALSE(std::filesystem::exists(platform::RuntimeFolder() + "foreground-service.js"));
    // The next round starts a fresh mock with the other Plasma version.
    m_bus->StopMocks();
  }
}

TEST_F(KWinDesktop, StaleScriptIsReplacedAndRestartsAreFollowed) {
  ASSERT_TRUE(m_bus->StartMock("kwin_mock.py", "org.kde.KWin"));
  // A script left by a run of the service that ended without removing it.
  ASSERT_TRUE(m_bus->Call("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                          "ss", "/nonexistent.js", "tolvane-pv37-foreground-service"));
  platform::KWinForegroundSource source("service", m_proc.Root());
  source.Follow(true);
  ASSERT_TRUE(Activate(902, "game", ""));
  EXPECT_EQ(NameOf(source.Current()), "FOO.EXE");

  // After the restart, the source loads its script into the new KWin without being asked again.
  RestartMock(source, "kwin_mock.py", "org.kde.KWin");
  EXPECT_TRUE(ScriptLoaded("tolvane-pv37-foreground-service")) << "loaded into the new KWin";
  ASSERT_TRUE(Activate(901, "konsole", ""));
  EXPECT_EQ(NameOf(source.Current()), "konsole");
}

TEST_F(KWinDesktop, OnlyKWinIsBelieved) {
  ASSERT_TRUE(m_bus->StartMock("kwin_mock.py", "org.kde.KWin"));
  platform::KWinForegroundSource source("service", m_proc.Root());
  source.Follow(true);
  ASSERT_TRUE(Activate(901, "konsole", ""));
  EXPECT_EQ(NameOf(source.Current()), "konsole");

  std::ifstream script(platform::RuntimeFolder() + "foreground-service.js");
  const std::string text((std::istreambuf_iterator<char>(script)),
                         std::istreambuf_iterator<char>());
  std::smatch callee;
  // Pulls the bus name that the script calls, that of the source's own connection, so the test can
  // call it the same way.
  ASSERT_TRUE(std::regex_search(text, callee, std::regex("callDBus\\(\"([^\"]+)\"")));
  // Another program on the bus claims that the game has the focus. Its call is answered
  // while the source reads its connection, which the loop below lets it do.
  bool answered = false;
  sd_bus_slot* slot = nullptr;
  // The test calls Activated as the script would, but from a connection that is not KWin's, so the
  // source must ignore it.
  ASSERT_GE(sd_bus_call_method_async(m_bus->Bus(), &slot, callee[1].str().c_str(), kForegroundPath,
                                     kForegroundInterface, "Activated", MarkAnswered, &answered,
                                     "iss", 902, "game", ""),
            0);
  // The source must keep naming konsole, the last report that came from KWin.
  ReadUntilAnswered(source, slot, answered, "konsole");
}

class GnomeDesktop : public DesktopBus {
 protected:
  bool SetFocus(int pid, const char* windowClass, const char* appId) {
    return m_bus->Call("org.gnome.Shell", kForegroundPath, kForegroundInterface, "SetFocus", "iss",
                       pid, windowClass, appId);
  }
};

TEST_F(GnomeDesktop, ExtensionReportsEachFocusChange) {
  ASSERT_TRUE(m_bus->StartMock("gnome_shell_mock.py", "org.gnome.Shell"));
  auto source = platform::OpenForegroundSource({.procRoot = m_proc.Root()});
  ASSERT_EQ(source->Name(), "gnome-shell");
  EXPECT_EQ(source->Limitations(), "");
  ASSERT_TRUE(SetFocus(902, "steam_app_1", ""));
  source->Follow(true);
  EXPECT_EQ(NameOf(source->Current()), "FOO.EXE") << "asked once when following starts";

  // The last change returns to pid 902, so FOO.EXE is the name that must hold through the forged
  // signal below.
  const FocusReport changes[] = {{901, "konsole", "org.kde.konsole.desktop", "konsole"},
                                 {0, "Editor", "org.example.Editor.desktop", "example-editor"},
                                 {0, "", "", "(nothing)"},
                                 {902, "steam_app_1", "", "FOO.EXE"}};
  for (const FocusReport& c : changes) {
    ASSERT_TRUE(SetFocus(c.pid, c.windowClass, c.appId));
    EXPECT_EQ(NameOf(source->Current()), c.expected);
  }

  // Another program on the bus sends the extension's signal. A ping sent after it is answered
  // only once the source has read the signal, which the loop below lets it do.
  sd_bus_emit_signal(m_bus->Bus(), kForegroundPath, kForegroundInterface, "FocusChanged", "iss",
                     901, "konsole", "");
  // The connection of this process that is not the test's own, which belongs to the source.
  const std::string sourceConnection = m_bus->OtherConnectionOfThisProcess();
  ASSERT_FALSE(sourceConnection.empty());
  bool answered = false;
  sd_bus_slot* slot = nullptr;
  // The bus delivers messages in order, so the ping is answered only after the source has read the
  // forged signal.
  ASSERT_GE(
      sd_bus_call_method_async(m_bus->Bus(), &slot, sourceConnection.c_str(), "/",
                               "org.freedesktop.DBus.Peer", "Ping", MarkAnswered, &answered, ""),
      0);
  ReadUntilAnswered(*source, slot, answered, "FOO.EXE");

  source->Follow(false);
  EXPECT_EQ(NameOf(source->Current()), "(nothing)");
}

TEST_F(GnomeDesktop, RestartedShellIsBelieved) {
  ASSERT_TRUE(m_bus->StartMock("gnome_shell_mock.py", "org.gnome.Shell"));
  platform::GnomeShellForegroundSource source(m_proc.Root());
  source.Follow(true);
  ASSERT_TRUE(SetFocus(901, "konsole", ""));
  EXPECT_EQ(NameOf(source.Current()), "konsole");

  // GNOME Shell on X11 restarts in place (Alt+F2 r) under a new connection.
  RestartMock(source, "gnome_shell_mock.py", "org.gnome.Shell");
  ASSERT_TRUE(SetFocus(902, "steam_app_1", ""));
  EXPECT_EQ(NameOf(source.Current()), "FOO.EXE") << "the new Shell's signal is believed";
}

TEST_F(GnomeDesktop, WithoutTheExtensionTheUserIsToldWhichToEnable) {
  const struct {
    const char* version;
    const char* extension;
  } shells[] = {{"43.9", "pv37-foreground-legacy@tolvane"}, {"46.2", "pv37-foreground@tolvane"}};
  for (const auto& shell : shells) {
    ASSERT_TRUE(m_bus->StartMock(
        "gnome_shell_mock.py", "org.gnome.Shell",
        std::string(R"({"extension": false, "version": ")") + shell.version + "\"}"));
    // Without the extension, the source is "none", and its limitations hold the command that
    // enables the right extension.
    auto source = platform::OpenForegroundSource();
    EXPECT_EQ(source->Name(), "none");
    EXPECT_NE(source->Limitations().find("gnome-extensions enable "s + shell.extension),
              std::string::npos)
        << source->Limitations();
    m_bus->StopMocks();
  }
}

}  // namespace
