/*
 * Checks keyboard layouts loaded by name: each character key gets a distinct virtual key that maps
 * back to its scan code, letters follow what a key types, fixed and extended scan codes map the
 * same in two layouts, and Caps Lock text depends on the layout. A private X server then shows
 * that the current layout follows a switch in the session unless a layout was named, and a watch
 * test covers the settings file used when no display is set. Run forks and execs a program and
 * returns its exit status; VirtualDisplay owns the server process and ends it on destruction.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/KeyboardLayout.h"
#include "platform/KeyboardLayoutWatch.h"
#include "tests/support/ScopedEnvironment.h"

namespace platform {
namespace {

// Scan codes of the keys that type characters.
constexpr std::uint16_t kCharacterScans[] = {
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x10,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D,
    0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x56, 0x73, 0x7D};

// The last name shows a variant given in parentheses; every name here must load.
const char* const kLayouts[] = {"us", "fr", "de", "gb", "jp", "ru", "ch(fr)"};

TEST(KeyboardLayout, EveryKeyHasItsOwnVirtualKeyAndFindsItsWayBack) {
  for (const char* name : kLayouts) {
    const auto layout = KeyboardLayout::FromName(name);
    ASSERT_NE(layout, nullptr) << name;
    std::set<std::uint16_t> seen;
    for (const std::uint16_t scan : kCharacterScans) {
      const std::uint16_t vk = layout->ScanCodeToVirtualKey(scan);
      EXPECT_NE(vk, 0) << name << " scan " << scan;
      // A repeated virtual key would make two keys indistinguishable, so each must be new within
      // its layout.
      EXPECT_TRUE(seen.insert(vk).second) << name << " scan " << scan << " repeats " << vk;
      // The scan-to-key mapping must be reversible for every character key.
      EXPECT_EQ(layout->VirtualKeyToScanCode(vk), scan) << name << " vk " << vk;
    }
  }
}

TEST(KeyboardLayout, LettersAndDigitsFollowWhatTheKeyTypes) {
  struct Case {
    const char* layout;
    std::uint16_t scan;
    std::uint16_t vk;
  };
  const Case cases[] = {
      {"us", 0x10, 'Q'}, {"us", 0x1E, 'A'}, {"us", 0x2C, 'Z'},  {"us", 0x02, '1'},
      {"fr", 0x10, 'A'}, {"fr", 0x1E, 'Q'}, {"fr", 0x11, 'Z'},  {"fr", 0x27, 'M'},
      {"fr", 0x02, '1'}, {"fr", 0x0B, '0'}, {"fr", 0x32, 0xBC},  // the comma key
      {"de", 0x15, 'Z'}, {"de", 0x2C, 'Y'}, {"de", 0x35, 0xBD},  // the minus key
      {"ru", 0x10, 'Q'}, {"ru", 0x1E, 'A'},                      // no Latin letters: by position
  };
  for (const Case& c : cases) {
    const auto layout = KeyboardLayout::FromName(c.layout);
    ASSERT_NE(layout, nullptr) << c.layout;
    EXPECT_EQ(layout->ScanCodeToVirtualKey(c.scan), c.vk) << c.layout << " scan " << c.scan;
  }
}

TEST(KeyboardLayout, FixedKeysAndExtendedForms) {
  struct Case {
    std::uint16_t scan;  // extended form
    std::uint16_t vk;
  };
  // A 0xE0 in the high byte marks the extended form, for example 0xE01C gives the same 0x0D as
  // 0x1C while 0xE037 differs from 0x37; 0xE11D, 0, 0xE000 and 0x5B give 0.
  const Case cases[] = {
      {0x01, 0x1B},   {0x1C, 0x0D},   {0xE01C, 0x0D}, {0x1D, 0xA2},   {0xE01D, 0xA3}, {0x38, 0xA4},
      {0xE038, 0xA5}, {0x2A, 0xA0},   {0x36, 0xA1},   {0x47, 0x24},   {0xE047, 0x24}, {0x4C, 0x0C},
      {0x35, 0xBF},   {0xE035, 0x6F}, {0x37, 0x6A},   {0xE037, 0x2C}, {0x54, 0x2C},   {0x45, 0x90},
      {0xE045, 0x13}, {0xE05B, 0x5B}, {0xE05D, 0x5D}, {0x57, 0x7A},   {0x76, 0x87},   {0xE11D, 0},
      {0x00, 0},      {0xE000, 0},    {0x5B, 0},
  };
  // Fixed keys must map identically under two quite different layouts.
  for (const char* name : {"us", "fr"}) {
    const auto layout = KeyboardLayout::FromName(name);
    ASSERT_NE(layout, nullptr);
    for (const Case& c : cases) {
      EXPECT_EQ(layout->ScanCodeToVirtualKey(c.scan), c.vk) << name << " scan " << c.scan;
    }
  }
}

TEST(KeyboardLayout, VirtualKeysToScanCodesDropThePrefix) {
  const auto layout = KeyboardLayout::FromName("us");
  ASSERT_NE(layout, nullptr);
  struct Case {
    std::uint16_t vk;
    std::uint16_t scan;
  };
  // The extended prefix is dropped, so 0x24 and 0x67 both give 0x47; 0x07, 0xF3 and 0x1FF have no
  // scan code and give 0.
  const Case cases[] = {
      {0x24, 0x47}, {0x67, 0x47}, {0x60, 0x52}, {0x6E, 0x53}, {0xA3, 0x1D}, {0x11, 0x1D},
      {0x10, 0x2A}, {0x6F, 0x35}, {0x5D, 0x5D}, {0x2C, 0x54}, {0x13, 0x45}, {0x90, 0x45},
      {'A', 0x1E},  {0x0D, 0x1C}, {0x07, 0},    {0xF3, 0},    {0x1FF, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(layout->VirtualKeyToScanCode(c.vk), c.scan) << c.vk;
}

TEST(KeyboardLayout, CapsLockText) {
  struct Case {
    const char* layout;
    std::uint16_t vk;
    std::u16string text;
    const char* what;
  };
  const Case cases[] = {
      {"us", 'A', u"A", "Caps Lock gives the capital"},
      {"us", '1', u"1", "digits are not shifted"},
      {"us", 0xBA, u";", "punctuation is not shifted"},
      {"fr", '1', u"&", "French digit row"},
      {"fr", 'Q', u"Q", ""},
      {"de", 0xDD, u"", "dead acute types nothing"},
      {"ru", 'Q', u"Й", "Cyrillic"},
      {"us", 0x70, u"", "F1 types nothing"},
      {"us", 0x92, u"", "no such key"},
  };
  for (const Case& c : cases) {
    const auto layout = KeyboardLayout::FromName(c.layout);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->CapsLockText(c.vk), c.text) << c.layout << " " << c.what;
  }
}

TEST(KeyboardLayout, NamingALayoutSwitchesTheCurrentOne) {
  // A current layout exists before any layout is named.
  ASSERT_NE(CurrentKeyboardLayout(), nullptr);
  ASSERT_TRUE(SetKeyboardLayout("fr"));
  EXPECT_EQ(CurrentKeyboardLayout()->ScanCodeToVirtualKey(0x10), 'A');
  // A failed name leaves the current layout as it was.
  EXPECT_FALSE(SetKeyboardLayout("no-such-layout"));
  EXPECT_EQ(CurrentKeyboardLayout()->Description(), "fr");
  EXPECT_NE(KeyboardLayout::FromName("fr(azerty)"), nullptr);
  EXPECT_NE(KeyboardLayout::FromName("us:intl"), nullptr);
  EXPECT_EQ(KeyboardLayout::FromName(""), nullptr);
  // An empty name is refused by FromName but accepted here, where it makes the current layout
  // follow the session again.
  ASSERT_TRUE(SetKeyboardLayout(""));
  EXPECT_NE(CurrentKeyboardLayout(), nullptr);
}

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

// Runs a program to its end; its exit status, or -1 when it could not run.
int Run(std::vector<std::string> arguments) {
  // arguments is a by-value copy, so data() gives the non-const pointers execv needs, and they
  // stay valid until exec.
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // -1 when fork failed, waiting failed, or the child ended by a signal.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A private X server on a display number of its own. Other tests start their
// servers from display 0 up at the same moment, so this one tries numbers of
// its own, derived from the process id, until a server starts and reports ready.
class VirtualDisplay {
 public:
  // Tries up to eight display numbers in 200 to 899, for example pid 1000 gives 200 and then 301,
  // and stops at the first that reports ready.
  VirtualDisplay() {
    for (int attempt = 0; attempt < 8 && m_name.empty(); ++attempt)
      Start(200 + (::getpid() * 7 + attempt * 101) % 700);
  }
  ~VirtualDisplay() {
    // m_server stays -1 when no attempt succeeded, so there is no process to end.
    if (m_server <= 0) return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
  }
  const std::string& Name() const { return m_name; }
  bool SetLayout(const std::string& layout) const {
    // The switch only counts when the layout tool exits with 0.
    return Run({kLayoutTool, "-display", m_name, "-layout", layout}) == 0;
  }

  static constexpr const char* kServer = "/usr/bin/Xvfb";
  static constexpr const char* kLayoutTool = "/usr/bin/setxkbmap";

 private:
  void Start(int number) {
    int fds[2];
    // Both ends close on exec; dup2 to descriptor 3 clears that flag on the copy, so the server
    // keeps 3 while the originals close.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string display = ":" + std::to_string(number);
    m_server = ::fork();
    if (m_server == 0) {
      ::dup2(fds[1], 3);
      // Silences the server's own error output.
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);
      ::execl(kServer, kServer, display.c_str(), "-displayfd", "3", "-noreset", "-nolisten", "tcp",
              "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string reported;
    // The pipe's write end is closed in this process, so the loop ends on the server's newline, on
    // its exit, or after 20 seconds without a byte.
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    // The server writes its display number once it accepts connections; a
    // server that cannot have the number exits, which ends the pipe.
    while (::poll(&ready, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') reported += c;
    ::close(fds[0]);
    // For example a reported "217" becomes the display name ":217".
    if (!reported.empty()) {
      m_name = ":" + reported;
      return;
    }
    // A failed attempt ends and reaps its server so the next number starts clean; a fork failure
    // also leaves m_server at -1 for the destructor.
    if (m_server > 0) {
      ::kill(m_server, SIGTERM);
      ::waitpid(m_server, nullptr, 0);
    }
    m_server = -1;
  }

  pid_t m_server = -1;
  std::string m_name;
};

TEST(KeyboardLayout, FollowsALayoutSwitchOnTheDisplayMidRun) {
  // Skips rather than fails on machines without the X server or the layout tool.
  if (!Executable(VirtualDisplay::kServer) || !Executable(VirtualDisplay::kLayoutTool))
    GTEST_SKIP() << "Xvfb and setxkbmap are needed";
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  testsupport::ScopedEnvironment environment;
  // Points the layout code at the private server instead of any session display.
  environment.Set("DISPLAY", display.Name());
  ASSERT_TRUE(display.SetLayout("us"));
  // An empty name makes the current layout follow the display.
  ASSERT_TRUE(SetKeyboardLayout(""));

  const auto before = CurrentKeyboardLayout();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->ScanCodeToVirtualKey(0x10), 'Q');
  // Without a switch, repeated calls return the same layout object.
  EXPECT_EQ(CurrentKeyboardLayout(), before) << "no switch, no new layout";

  ASSERT_TRUE(display.SetLayout("fr"));
  const auto after = CurrentKeyboardLayout();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->ScanCodeToVirtualKey(0x10), 'A');
  EXPECT_EQ(after->CapsLockText('1'), u"&");
  // The object taken before the switch still answers as it did before.
  EXPECT_EQ(before->ScanCodeToVirtualKey(0x10), 'Q') << "a layout already taken stays as it was";

  // A named layout stays put whatever the session does.
  ASSERT_TRUE(SetKeyboardLayout("us"));
  ASSERT_TRUE(display.SetLayout("de"));
  // A named layout ignores the later switch to de.
  EXPECT_EQ(CurrentKeyboardLayout()->Description(), "us");
}

TEST(KeyboardLayoutWatch, WithoutDisplayTheSystemSettingsFileIsWatched) {
  testsupport::ScopedEnvironment environment;
  environment.Set("DISPLAY", std::nullopt);
  // A per-pid name in the test temp folder, removed first so the watch starts with no file.
  const std::string file = ::testing::TempDir() + "keyboard-settings-" + std::to_string(::getpid());
  std::filesystem::remove(file);
  KeyboardLayoutWatch watch(file);
  EXPECT_FALSE(watch.WatchesDisplay());
  EXPECT_FALSE(watch.Changed());

  // Creation, rewrite and removal are each reported once, and a second call with nothing new gives
  // false.
  std::ofstream(file) << "XKBLAYOUT=\"us\"\n";
  EXPECT_TRUE(watch.Changed()) << "created";
  EXPECT_FALSE(watch.Changed()) << "reported once";
  std::ofstream(file) << "XKBLAYOUT=\"fr\"\nXKBVARIANT=\"oss\"\n";
  EXPECT_TRUE(watch.Changed()) << "rewritten";
  std::filesystem::remove(file);
  EXPECT_TRUE(watch.Changed()) << "removed";
  EXPECT_FALSE(watch.Changed());
}

}  // namespace
}  // namespace platform
