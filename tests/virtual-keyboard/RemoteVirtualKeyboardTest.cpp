#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/hid/BackendSeam.h"
#include "platform/hid/VirtualKeyboard.h"
#include "tests/hid/WaitingListener.h"
#include "tests/support/TempFolder.h"
#include "tests/virtual-keyboard/ServedKeyboard.h"
#include "tools/virtual-keyboard/VirtualKeyboardControl.h"
#include "tools/virtual-keyboard/VirtualKeyboardServer.h"

namespace virtual_keyboard {

using tarnwick::VirtualKeyboard;
using tarnwick::WaitingListener;
namespace {

class RemoteVirtualKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = m_folder.Join("virtual-keyboard");
    keyboard.Plug();
    std::string error;
    ASSERT_TRUE(server.Listen(path, error)) << error;
    m_serverThread = std::thread([this] { server.Run(); });
  }
  void TearDown() override {
    server.Stop();
    if (m_serverThread.joinable()) m_serverThread.join();
  }
  std::string Command(const std::string& line, bool expectOk = true) {
    const ControlAnswer answer = SendVirtualKeyboardCommand(path, line);
    EXPECT_TRUE(answer.reached);
    EXPECT_EQ(answer.ok, expectOk) << line << ": " << answer.text;
    return answer.text;
  }

  std::string path;
  VirtualKeyboard keyboard;
  VirtualKeyboardServer server{keyboard};
  WaitingListener listener;

 private:
  testsupport::TempFolder m_folder;
  std::thread m_serverThread;
};

TEST_F(RemoteVirtualKeyboardTest, BackendSeesInterfacesInputsAndUnplug) {
  auto backend = tarnwick::ConnectVirtualKeyboardProgram(path);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(backend->Start(listener));
  EXPECT_EQ(listener.WaitFor(4),
            (std::vector<std::string>{"opened 1", "opened 2", "opened 3", "opened 4"}));

  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  EXPECT_EQ(backend->Write(1, refresh), tarnwick::WriteResult::kWritten);
  EXPECT_EQ(keyboard.State().refreshCount, 1u);
  EXPECT_EQ(keyboard.Log().size(), 1u);

  Command("effect 5");
  Command("unplug");
  const auto events = listener.WaitFor(9);
  EXPECT_EQ(events[4], "input 4: 4 225 8 5 0 0 0 0 0");
  EXPECT_EQ(events[5], "closed 1");
  EXPECT_EQ(events[8], "closed 4");
  EXPECT_EQ(backend->Write(1, refresh), tarnwick::WriteResult::kDeviceGone);
  backend->Stop();
}

TEST_F(RemoteVirtualKeyboardTest, ProgramGoingAwayIsAnUnplug) {
  auto backend = tarnwick::ConnectVirtualKeyboardProgram(path);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(backend->Start(listener));
  listener.WaitFor(4);
  Command("quit");
  const auto events = listener.WaitFor(8);
  EXPECT_EQ(std::vector<std::string>(events.begin() + 4, events.end()),
            (std::vector<std::string>{"closed 1", "closed 2", "closed 3", "closed 4"}));
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  EXPECT_EQ(backend->Write(1, refresh), tarnwick::WriteResult::kDeviceGone);
  backend->Stop();
}

TEST_F(RemoteVirtualKeyboardTest, CommandLineDrivesTheKeyboard) {
  struct Case {
    const char* line;
    bool ok;
    const char* answerContains;
  } cases[] = {
      {"state", true, "plugged: yes"},
      {"press 15", true, "sent"},
      {"press 120", false, "cannot do"},
      {"effect 11", false, "cannot do"},
      {"brightness x", false, "cannot do"},
      {"report 08 0f 01 2a", true, "sent"},
      {"report 08 zz", false, "not a hexadecimal byte"},
      {"clear-log", true, "log cleared"},
      {"unplug", true, "unplugged"},
      {"press 15", false, "unplugged"},
      {"plug", true, "plugged"},
      {"", false, "commands:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(Command(c.line, c.ok).find(c.answerContains), std::string::npos);
  }
  EXPECT_FALSE(SendVirtualKeyboardCommand(path + "-missing", "state").reached);
}

TEST_F(RemoteVirtualKeyboardTest, SecondServerOnTheSameSocketIsRefused) {
  VirtualKeyboard other;
  VirtualKeyboardServer second(other);
  std::string error;
  EXPECT_FALSE(second.Listen(path, error));
  EXPECT_NE(error.find("already running"), std::string::npos);
}

TEST_F(RemoteVirtualKeyboardTest, LogStreamsEveryKeptReportInParts) {
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  for (std::size_t i = 0; i < tarnwick::kLogCapacity + 5; ++i) keyboard.Receive(1, refresh);
  std::size_t parts = 0;
  std::string text;
  const ControlAnswer answer =
      SendVirtualKeyboardCommand(path, "log", [&](std::string_view part, bool failure) {
        EXPECT_FALSE(failure);
        ++parts;
        text += part;
      });
  ASSERT_TRUE(answer.complete);
  EXPECT_TRUE(answer.ok);
  EXPECT_GT(parts, 100u) << "a long log goes out in many packets, not as one text";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            static_cast<std::ptrdiff_t>(tarnwick::kLogCapacity))
      << "the ring keeps the last reports";
  EXPECT_EQ(text.rfind("     0.000 ms  id 1 page FF01  0A 03 01 00 00 00 00 00\n", 0), 0u);
  EXPECT_EQ(Command("clear-log"), "log cleared\n");
  EXPECT_EQ(Command("log"), "") << "an empty log is an empty answer";
}

// A program whose virtual keyboard program restarted sees an unplug, then a plug, and writes
// reach the new program; before, its writes failed for good.
TEST(RemoteVirtualKeyboardRestart, ProgramComingBackIsAPlugAgain) {
  testsupport::TempFolder folder;
  const std::string path = folder.Join("virtual-keyboard");
  auto first = std::make_unique<ServedKeyboard>(path);
  ASSERT_TRUE(first->Listening()) << first->Error();
  WaitingListener listener;
  auto backend = tarnwick::ConnectVirtualKeyboardProgram(path);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(backend->Start(listener));
  listener.WaitFor(4);

  first.reset();
  const auto gone = listener.WaitFor(8);
  EXPECT_EQ(std::vector<std::string>(gone.begin() + 4, gone.end()),
            (std::vector<std::string>{"closed 1", "closed 2", "closed 3", "closed 4"}));
  const std::uint8_t refresh[8] = {0x0A, 0x03, 0x01};
  EXPECT_EQ(backend->Write(1, refresh), tarnwick::WriteResult::kDeviceGone);

  ServedKeyboard second(path);
  ASSERT_TRUE(second.Listening()) << second.Error();
  const auto back = listener.WaitFor(12);
  ASSERT_EQ(back.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(back.begin() + 8, back.end()),
            (std::vector<std::string>{"opened 1", "opened 2", "opened 3", "opened 4"}));
  EXPECT_EQ(backend->Write(1, refresh), tarnwick::WriteResult::kWritten);
  EXPECT_EQ(second.keyboard.State().refreshCount, 1u);
  backend->Stop();
}

}  // namespace
}  // namespace virtual_keyboard
